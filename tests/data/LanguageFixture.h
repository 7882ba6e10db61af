#pragma once
// A language manager over a table of our own: a temporary packaged folder with "table/Language" (and,
// when asked, "languageSet"), fresh managers, empty preferences and a device language chosen by the test.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/EventBroader.h"
#include "data/AssetsManager.h"
#include "data/LanguageChecker.h"
#include "data/LanguageList.h"
#include "data/LanguageManager.h"
#include "engine/assets/Resources.h"
#include "engine/device/DeviceLanguage.h"
#include "engine/prefs/Prefs.h"
#include "support/TempDir.h"

namespace langtest {

// Rows whose every column names its language, so a test sees which column was read.
inline const char* kTable = R"({ "list": [
  { "key": "是", "cn": "是cn", "en": "是en", "JPN": "是JPN", "KOR": "是KOR", "HL": "是HL", "HANT": "是HANT",
    "RUS": "是RUS", "ALB": "是ALB", "FLB": "是FLB", "YN": "是YN", "PTY": "是PTY", "YD": "是YD" },
  { "key": "否", "cn": "否cn", "en": "否en", "JPN": "否JPN", "KOR": "否KOR", "HL": "否HL", "HANT": "否HANT",
    "RUS": "否RUS", "ALB": "否ALB", "FLB": "否FLB", "YN": "否YN", "PTY": "否PTY", "YD": "否YD" }
] })";

class LanguageFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(packaged / "table");
        engine::Resources::SetPackagedRoot(packaged.Path());
        WriteTable(kTable);
        engine::Prefs::Instance().DeleteAll();
        engine::DeviceLanguage::SetOverride("en-US");
        Fresh();
    }
    void TearDown() override {
        engine::DeviceLanguage::ClearOverride();
        engine::Resources::SetPackagedRoot("resources");
        engine::Prefs::Instance().DeleteAll();
        EventBroader::inst().ClearEvent(LanguageManager::OnLanguageChangeKey);
        Fresh();
    }

    void WriteTable(const std::string& text) {
        testsupport::TempDir::Write(packaged / "table/Language.json", text);
    }
    void WriteLanguageSet(const std::string& text) {
        testsupport::TempDir::Write(packaged / "languageSet.txt", text);
    }
    // Forgets every manager and the cached table, as a new launch would.
    static void Fresh() {
        LanguageManager::ResetInstanceForTests();
        LanguageChecker::ResetInstanceForTests();
        LanguageList::ResetInstanceForTests();
        AssetsManager::ResetInstanceForTests();
    }
    static LanguageManager& lm() { return LanguageManager::inst(); }

    testsupport::TempDir packaged;
};

}  // namespace langtest
