/*
 * Keeps the vibration switch in memory and in preferences; Shake reads only the memory copy, so a
 * stored "off" has no effect until Init has run.
 */
#include "data/ShakeManager.h"

#include "data/AppInfo.h"
#include "engine/device/Vibration.h"
#include "engine/prefs/Prefs.h"

std::string ShakeManager::ShakeKey() {
    return AppInfo::ProductName() + "_IsOpenShake";
}

void ShakeManager::Init() {
    isOpenShake = engine::Prefs::Instance().GetInt(ShakeKey(), 1) == 1;
}

void ShakeManager::Shake() {
    if (isOpenShake) engine::Vibration::Current().Vibrate();
}

void ShakeManager::IsOpenShake(bool value) {
    isOpenShake = value;
    engine::Prefs::Instance().SetInt(ShakeKey(), value ? 1 : 0);
}
