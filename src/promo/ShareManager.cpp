/*
 * Forwards a share result to the callback set for it and drops the result when none is set;
 * NativeShare writes a log line and uses neither argument.
 */
#include "promo/ShareManager.h"

#include "engine/log/Log.h"

void ShareManager::NativeShare(const std::string& /*text*/, const std::filesystem::path& /*picture*/) {
    engine::Log::Info("NativeShare");
}

void ShareManager::OnNativeShareSuccess(const std::string& result) {
    if (onShareSuccess) onShareSuccess(result);
}

void ShareManager::OnNativeShareCancel(const std::string& result) {
    if (onShareCancel) onShareCancel(result);
}
