// What the page's tests and reviewers read from the running game through the console: the state of the level on
// show, and where on the page its next answer's letters are, so a real touch drag can spell it.
#include "app/CW_LevelScene.h"
#include "app/GameScene.h"
#include "app/Globals.h"
#include "app/LevelScene.h"
#include "app/MainMenuScene.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SpeechSynthesizer.h"
#include "engine/base/Director.h"
#include "engine/platform/WebRunner.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/ScrollView.h"
#include "gameplay/AnswerGrid.h"
#include "gameplay/AnswerWord.h"
#include "gameplay/GameLayer.h"
#include "gameplay/LevelManager.h"
#include "gameplay/OptionGrid.h"
#include "gameplay/OptionLetterTile.h"
#include "localisation/CalendarNames.h"
#include "localisation/LanguagePopUp.h"
#include "localisation/MeaningCardPopUp.h"
#include "platform/desktop/DesktopSaveWarning.h"
#include "platform/desktop/DesktopToast.h"

#include <emscripten/emscripten.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {
template <class T> T* findNode(engine::Node* node) {
    if (!node) return nullptr;
    if (auto* found = dynamic_cast<T*>(node)) return found;
    for (engine::Node* child : node->getChildren())
        if (T* found = findNode<T>(child)) return found;
    return nullptr;
}

template <class T> void findNodes(engine::Node* node, std::vector<T*>& out) {
    if (!node) return;
    if (auto* found = dynamic_cast<T*>(node)) out.push_back(found);
    for (engine::Node* child : node->getChildren())
        findNodes<T>(child, out);
}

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
LanguagePopUp* findPicker(engine::Node* node) {
    if (!node) return nullptr;
    if (auto* picker = dynamic_cast<LanguagePopUp*>(node)) return picker;
    for (engine::Node* child : node->getChildren())
        if (LanguagePopUp* found = findPicker(child)) return found;
    return nullptr;
}

engine::Vec2 centreOf(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}
} // namespace

/// The language picker when it is open, as JSON: the page positions (CSS pixels) of the language buttons that
/// show inside its list, by language, and of Confirm. "{}" when it is not open.
extern "C" EMSCRIPTEN_KEEPALIVE const char* lexavo_picker_json() {
    static std::string json;
    LanguagePopUp* picker = findPicker(engine::Director::getInstance()->getRunningScene());
    if (!picker || !picker->getScrollView() || !picker->getConfirmButton()) return "{}";
    const engine::ScrollView* list = picker->getScrollView();
    const engine::Vec2 low = list->convertToWorldSpace(engine::Vec2(0, 0));
    const engine::Vec2 high = list->convertToWorldSpace(
        engine::Vec2(list->getContentSize().width, list->getContentSize().height));
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("buttons");
    writer.StartObject();
    for (engine::Button* button : picker->getLanguageButtons()) {
        const engine::Vec2 centre = centreOf(button);
        const int tag = button->getTag();
        if (tag < 1 || tag > 10 || centre.y < low.y || centre.y > high.y) continue;
        writer.Key(LanguagePopUp::kLanguageNames[size_t(tag - 1)].c_str());
        writePoint(writer, centre);
    }
    writer.EndObject();
    writer.Key("confirm");
    writePoint(writer, centreOf(picker->getConfirmButton()));
    writer.EndObject();
    json = buffer.GetString();
    return json.c_str();
}

/// The toast on show as JSON, {"text": ...}, or "{}" when none shows.
extern "C" EMSCRIPTEN_KEEPALIVE const char* lexavo_toast_json() {
    static std::string json;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    engine::Node* toast = scene ? scene->getChildByName(DesktopToast::NODE_NAME) : nullptr;
    const engine::Label* label = nullptr;
    for (engine::Node* child : toast ? toast->getChildren() : std::vector<engine::Node*>{})
        if ((label = dynamic_cast<const engine::Label*>(child))) break;
    if (!label) return "{}";
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("text");
    writer.String(label->getString().c_str());
    writer.EndObject();
    json = buffer.GetString();
    return json.c_str();
}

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
    writer.Uint(static_cast<unsigned>(
        std::count_if(rows.begin(), rows.end(), [](AnswerWord* row) { return row->HasContain(); })));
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

/// The spoken word as JSON: whether the build speaks, the words handed to the mixer so far and the last one's
/// samples (count, rate, loudest, synthesis time in ms, when it went to the mixer on the page's clock in ms),
/// the speech files the page fetches, and the page position (CSS pixels) of the meaning card's speaker button
/// when a card is on show.
extern "C" EMSCRIPTEN_KEEPALIVE const char* lexavo_speech_json() {
    static std::string json;
    engine::SpeechSynthesizer* speech = engine::SpeechSynthesizer::getInstance();
    const engine::SpokenWord last = speech->getLastSpoken();
    const engine::SpeechDataFiles& files = engine::SpeechSynthesizer::getDataFiles();
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("available");
    writer.Bool(engine::SpeechSynthesizer::isAvailable());
    writer.Key("spoken");
    writer.Uint(speech->getSpokenCount());
    writer.Key("samples");
    writer.Uint64(last.samples);
    writer.Key("sampleRate");
    writer.Int(last.sampleRate);
    writer.Key("peak");
    writer.Int(last.peak);
    writer.Key("synthesisMs");
    writer.Double(last.synthesisMs);
    writer.Key("playedAtMs");
    writer.Double(last.playedAtMs);
    writer.Key("files");
    writer.StartObject();
    writer.Key("shared");
    writer.String((files.base + files.shared).c_str());
    for (const auto& [voice, name] : files.voices) {
        writer.Key(voice.c_str());
        writer.String((files.base + name).c_str());
    }
    writer.EndObject();
    auto* card = findNode<MeaningCardPopUp>(engine::Director::getInstance()->getRunningScene());
    if (card && card->getSpeakerButton() && card->getSpeakerButton()->getParent()) {
        engine::MenuItemSprite* button = card->getSpeakerButton();
        writer.Key("speaker");
        writePoint(writer, button->getParent()->convertToWorldSpace(button->getPosition()));
    }
    writer.EndObject();
    json = buffer.GetString();
    return json.c_str();
}

/// The text fields on show as JSON, in drawing order: each one's text (null for a masked one), its length in
/// bytes, whether it is being edited, and its box on the page (CSS pixels: left, top, width, height).
extern "C" EMSCRIPTEN_KEEPALIVE const char* lexavo_fields_json() {
    static std::string json;
    std::vector<engine::EditBox*> boxes;
    findNodes<engine::EditBox>(engine::Director::getInstance()->getRunningScene(), boxes);
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartArray();
    for (engine::EditBox* box : boxes) {
        const engine::Rect design = box->getInputRect();
        const engine::Vec2 a = engine::WebRunner::designToPage(design.origin);
        const engine::Vec2 b = engine::WebRunner::designToPage(engine::Vec2(design.getMaxX(), design.getMaxY()));
        writer.StartObject();
        // A secret's text stays in the game: the probe tells only how long it is.
        writer.Key("text");
        box->isMasked() ? writer.Null() : writer.String(box->getText().c_str());
        writer.Key("bytes");
        writer.Uint(static_cast<unsigned>(box->getText().size()));
        writer.Key("editing");
        writer.Bool(box->isEditing());
        writer.Key("box");
        writer.StartArray();
        writer.Double(std::min(a.x, b.x));
        writer.Double(std::min(a.y, b.y));
        writer.Double(std::abs(b.x - a.x));
        writer.Double(std::abs(b.y - a.y));
        writer.EndArray();
        writer.EndObject();
    }
    writer.EndArray();
    json = buffer.GetString();
    return json.c_str();
}

/// The month and weekday names the daily calendar shows in the current language, as two JSON lists.
extern "C" EMSCRIPTEN_KEEPALIVE const char* lexavo_calendar_json() {
    static std::string json;
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("months");
    writer.StartArray();
    for (int month = 1; month <= 12; ++month) writer.String(CalendarNames::getMonthName(me_Language, month).c_str());
    writer.EndArray();
    writer.Key("weekdays");
    writer.StartArray();
    for (int day = 0; day < 7; ++day) writer.String(CalendarNames::getWeekdayInitial(me_Language, day).c_str());
    writer.EndArray();
    writer.EndObject();
    json = buffer.GetString();
    return json.c_str();
}
