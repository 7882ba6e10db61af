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
    // The app's Android package name (its store pages are found by it).
    static const std::string& PackageName() {
        static const std::string name = "com.tinsu.memory";
        return name;
    }
};
