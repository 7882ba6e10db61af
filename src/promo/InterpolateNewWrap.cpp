/*
 * Hands the stored app id and server address, with a store number, to InterpolateNewMgr.
 */
#include "promo/InterpolateNewWrap.h"

#include "promo/ContentServer.h"
#include "promo/InterpolateNewMgr.h"

InterpolateNewWrap::InterpolateNewWrap() : serverUrl(ContentServer::kDefaultUrl) {}

void InterpolateNewWrap::Init(int32_t appID, int32_t androidPlatform) {
    // Stored, so later one-argument calls use this id too.
    appId = appID;
    Init(androidPlatform);
}

void InterpolateNewWrap::Init(int32_t androidPlatform) {
    InterpolateNewMgr::inst().Init(
        appId, [] {}, serverUrl, androidPlatform, true);
}
