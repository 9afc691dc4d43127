// What the page's tests and reviewers read from the running game through the console: the state of the level on
// show, and where on the page its next answer's letters are, so a real touch drag can spell it.
#include "app/CW_LevelScene.h"
#include "app/GameScene.h"
#include "app/LevelScene.h"
#include "app/MainMenuScene.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Director.h"
#include "engine/platform/WebRunner.h"
#include "engine/render/Sprite.h"
#include "gameplay/AnswerGrid.h"
#include "gameplay/AnswerWord.h"
#include "gameplay/GameLayer.h"
#include "gameplay/LevelManager.h"
#include "gameplay/OptionGrid.h"
#include "gameplay/OptionLetterTile.h"
#include "platform/desktop/DesktopSaveWarning.h"

#include <emscripten/emscripten.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <string>

namespace {
GameScene* runningLevel() {
    return dynamic_cast<GameScene*>(engine::Director::getInstance()->getRunningScene());
}

void writePoint(rapidjson::Writer<rapidjson::StringBuffer>& writer, const engine::Vec2& design) {
    const engine::Vec2 page = engine::WebRunner::designToPage(design);
    writer.StartArray();
    writer.Double(page.x);
    writer.Double(page.y);
    writer.EndArray();
}
} // namespace

/// The level on show as JSON: its number, how many answers it has and how many are found, and the first answer
/// still open with the page positions (CSS pixels) of its wheel tiles, in order, and of the wheel's centre.
/// "{}" when no level is on show.
extern "C" EMSCRIPTEN_KEEPALIVE const char* lexavo_level_json() {
    static std::string json;
    GameScene* scene = runningLevel();
    if (!scene || !scene->getGameLayer()) return "{}";
    GameLayer* layer = scene->getGameLayer();
    const auto& rows = layer->getAnswerGrid()->getAnswerWordArray();
    const auto& words = layer->getLevelManager()->getWordsArray();
    const auto& tiles = layer->getOptionGrid()->getOptionTileArray();
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("level");
    writer.Int(layer->getLevelManager()->getLevelIndex() + 1);
    writer.Key("answers");
    writer.Uint(static_cast<unsigned>(rows.size()));
    writer.Key("found");
    writer.Uint(static_cast<unsigned>(std::count_if(rows.begin(), rows.end(), [](AnswerWord* row) {
        return row->HasContain();
    })));
    writer.Key("centre");
    writePoint(writer, layer->getOptionGrid()->getWheelCentre());
    for (size_t i = 0; i < rows.size() && i < words.size(); ++i) {
        if (rows[i]->HasContain()) continue;
        writer.Key("word");
        writer.String(words[i].c_str());
        writer.Key("tiles");
        writer.StartArray();
        std::vector<OptionLetterTile*> chosen;
        for (const std::string& letter : LevelManager::splitPieces(words[i], ',')) {
            const auto it = std::find_if(tiles.begin(), tiles.end(), [&](OptionLetterTile* tile) {
                return tile->getLetter() == letter && std::find(chosen.begin(), chosen.end(), tile) == chosen.end();
            });
            if (it == tiles.end()) break;
            chosen.push_back(*it);
            writePoint(writer, (*it)->getLetterSprite()->getPosition());
        }
        writer.EndArray();
        break;
    }
    writer.EndObject();
    json = buffer.GetString();
    return json.c_str();
}

/// The sound as JSON: whether it reaches the speakers (Web Audio) at all, whether the music plays, and whether the
/// button's click decodes and plays (at zero volume, so nobody hears the probe).
extern "C" EMSCRIPTEN_KEEPALIVE const char* lexavo_audio_json() {
    static std::string json;
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    const unsigned click = audio->playEffect("Sound/sfx_button_click.mp3", false, 1.0f, 0.0f, 0.0f);
    if (click) audio->stopEffect(click);
    json = std::string("{\"silent\":") + (audio->isSilent() ? "true" : "false") +
           ",\"music\":" + (audio->isBackgroundMusicPlaying() ? "true" : "false") +
           ",\"effectPlays\":" + (click ? "true" : "false") + "}";
    return json.c_str();
}

/// The screen on show as JSON: "menu", "countries", "map", "level" or "other", whether a transition runs,
/// whether the banner saying that progress cannot be saved is up, and where the safe area's edges are on the page.
extern "C" EMSCRIPTEN_KEEPALIVE const char* lexavo_screen_json() {
    static std::string json;
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = director->getRunningScene();
    const char* name = dynamic_cast<MainMenuScene*>(scene)   ? "menu"
                       : dynamic_cast<CW_LevelScene*>(scene) ? "countries"
                       : dynamic_cast<LevelScene*>(scene)    ? "map"
                       : dynamic_cast<GameScene*>(scene)     ? "level"
                                                             : "other";
    // The safe area's top and bottom edges on the page, in CSS pixels from its top.
    const engine::Rect safe = director->getSafeAreaRect();
    const float top = engine::WebRunner::designToPage({safe.getMidX(), safe.getMaxY()}).y;
    const float bottom = engine::WebRunner::designToPage({safe.getMidX(), safe.getMinY()}).y;
    json = std::string("{\"screen\":\"") + name + "\",\"transition\":" +
           (director->isInTransition() ? "true" : "false") + ",\"saveBanner\":" +
           (DesktopSaveWarning::getBanner() ? "true" : "false") + ",\"safeTop\":" + std::to_string(top) +
           ",\"safeBottom\":" + std::to_string(bottom) + "}";
    return json.c_str();
}
