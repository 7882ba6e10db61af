#pragma once
// One call made through the Android Java bridge, as the recording backends keep it.
#include <string>

#include "engine/device/JavaValue.h"

namespace engine {

struct JavaCall {
    enum class Kind { GetStatic, CallStatic, New, Call };

    Kind kind = Kind::Call;
    std::string className;  // for Call: the class of the object called
    std::string member;     // field or method name; "<init>" for New
    JavaObjectHandle object;
    JavaArgs args;
    JavaResult result;

    // A readable line for tests and logs:
    //   android.content.Intent.ACTION_VIEW            (GetStatic)
    //   android.net.Uri.parse("market://...")        (CallStatic)
    //   new android.content.Intent()                 (New)
    //   android.content.Intent#4.setPackage("pkg")   (Call)
    std::string ToString() const;
};

}  // namespace engine
