#pragma once
// RecordFields<T>: the member list of a plain record type, used to fill records from JSON by member name.
//
//   static const engine::RecordFields<LanguageData> kFields = engine::RecordFields<LanguageData>()
//       .Field("key", &LanguageData::key).Field("cn", &LanguageData::cn);
//   std::string error;
//   if (!kFields.Fill(record, value, error)) ...
//
// A member missing from the JSON leaves the field's default; a member of the wrong kind fails the fill.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Fields.h"

namespace engine {

template <class Owner>
struct FieldBinding {
    std::string name;
    std::function<bool(Owner&, const Value&, FieldReadContext&)> read;
    std::function<void(const Owner&, Owner&, const CloneContext&)> copy;
};

template <class Base, class C, class M>
FieldBinding<Base> MakeFieldBinding(std::string name, M C::*member) {
    FieldBinding<Base> b;
    b.name = std::move(name);
    b.read = [member](Base& o, const Value& v, FieldReadContext& ctx) {
        return FieldTraits<M>::Read(v, static_cast<C&>(o).*member, ctx);
    };
    b.copy = [member](const Base& s, Base& d, const CloneContext& ctx) {
        FieldTraits<M>::Copy(static_cast<const C&>(s).*member, static_cast<C&>(d).*member, ctx);
    };
    return b;
}

template <class T>
class RecordFields {
public:
    template <class C, class M>
    RecordFields& Field(std::string name, M C::*member) {
        fields_.push_back(MakeFieldBinding<T>(std::move(name), member));
        return *this;
    }

    bool Fill(T& record, const Value& object, std::string& error) const {
        if (!object.IsObject()) {
            error = std::string("expected an object, got ") + object.KindName();
            return false;
        }
        FieldReadContext ctx;
        for (const auto& f : fields_) {
            Value v = object[f.name];
            if (v.IsNull()) continue;  // missing or null: keep the default
            if (!f.read(record, v, ctx)) {
                error = "member \"" + f.name + "\" has the wrong type (" + v.KindName() + ")";
                return false;
            }
        }
        return true;
    }

    const std::vector<FieldBinding<T>>& fields() const { return fields_; }

private:
    std::vector<FieldBinding<T>> fields_;
};

}  // namespace engine
