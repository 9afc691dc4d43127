// The cloud-sync operations that the host's callbacks reach.
#include "app/GameController.h"

#include "app/JsonText.h"

#include <rapidjson/document.h>

#include <cstdio>

void GameController::parseLanguageDataUserIds(std::string json) {
    std::printf("\n userIds\n");
    rapidjson::Document document;
    if (!parseJsonText(json, document) || !document.IsObject()) return;
    const auto member = document.FindMember("languageData");
    if (member == document.MemberEnd() || !member->value.IsArray()) return;
    for (const auto& id : member->value.GetArray()) {
        if (id.IsString()) m_vLangDataUserIds.emplace_back(id.GetString(), id.GetStringLength());
    }
}

bool GameController::checkIsFbIDAlreadyClaimedReward(const std::string& id) const {
    for (const std::string& known : m_vLangDataUserIds) {
        if (known == id) return true;
    }
    return false;
}

void GameController::updateUserDataInGame(std::string json) {
    // The merge into local progress comes with the sign-in service; until then the text stays stored only.
    (void)json;
}

void GameController::updateUserDataToFireBase() {
    // No sign-in service yet, so the player is never signed in and nothing is pushed.
}
