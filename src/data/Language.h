#pragma once
// Language: one row of the text table "table/Language": a look-up key (the game's keys are Chinese texts,
// "回答错误") and its text in each of the twelve languages. Members are named as in the table file.
#include <string>

#include "data/LanguageType.h"
#include "engine/scene/RecordFields.h"

struct Language {
    std::string key;
    std::string en;
    std::string HANT;
    std::string cn;
    std::string JPN;
    std::string KOR;
    std::string HL;
    std::string RUS;
    std::string ALB;
    std::string FLB;
    std::string YN;
    std::string PTY;
    std::string YD;

    // The column of a language; `en` for EN and for any number outside the table.
    const std::string& Column(LanguageType t) const { return const_cast<Language*>(this)->Column(t); }
    std::string& Column(LanguageType t) {
        switch (t) {
            case LanguageType::CN:
                return cn;
            case LanguageType::JPN:
                return JPN;
            case LanguageType::KOR:
                return KOR;
            case LanguageType::HL:
                return HL;
            case LanguageType::HANT:
                return HANT;
            case LanguageType::RUS:
                return RUS;
            case LanguageType::ALB:
                return ALB;
            case LanguageType::FLB:
                return FLB;
            case LanguageType::YN:
                return YN;
            case LanguageType::PTY:
                return PTY;
            case LanguageType::YD:
                return YD;
            default:
                return en;
        }
    }

    // The member name of a language's column in the table file.
    static const char* ColumnName(LanguageType t) {
        static const char* const names[kLanguageTypeCount] = {"cn",  "en",  "JPN", "KOR", "HL",  "HANT",
                                                              "RUS", "ALB", "FLB", "YN",  "PTY", "YD"};
        const auto i = static_cast<int32_t>(t);
        return IsLanguageType(i) ? names[i] : "en";
    }

    static const engine::RecordFields<Language>& Fields() {
        static const auto fields = engine::RecordFields<Language>()
                                       .Field("key", &Language::key)
                                       .Field("en", &Language::en)
                                       .Field("HANT", &Language::HANT)
                                       .Field("cn", &Language::cn)
                                       .Field("JPN", &Language::JPN)
                                       .Field("KOR", &Language::KOR)
                                       .Field("HL", &Language::HL)
                                       .Field("RUS", &Language::RUS)
                                       .Field("ALB", &Language::ALB)
                                       .Field("FLB", &Language::FLB)
                                       .Field("YN", &Language::YN)
                                       .Field("PTY", &Language::PTY)
                                       .Field("YD", &Language::YD);
        return fields;
    }
};
