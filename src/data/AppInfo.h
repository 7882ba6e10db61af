#pragma once
// AppInfo: facts about this build that the game's own code needs. The product name is the app's display
// name; stored-preference keys start with it ("Tinsu_Moneys"), so changing it abandons stored settings.
#include <string>

class AppInfo {
public:
    static const std::string& ProductName() {
        static const std::string name = "Tinsu";
        return name;
    }
    // The Android package name (application id): the store pages and the share link name the app by it.
    static const std::string& PackageName() {
        static const std::string id = "com.tinsu.memory";
        return id;
    }
};
