#include "online/LeaderBoardPopUp.h"

#include "app/Globals.h"
#include "app/JsonText.h"
#include "localisation/LangLabel.h"
#include "online/FacebookManager.h"
#include "online/PhotoCache.h"
#include "online/OnlineFrame.h"
#include "popups/PopUpFrame.h"

#include "engine/base/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/DrawNode.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/Preferences.h"
#include "engine/text/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"

#include <rapidjson/document.h>

#include <algorithm>

using engine::Color4B;
using engine::Vec2;

namespace {
const Color4B kYellow(252, 243, 70, 255);
const Color4B kWhite(255, 255, 255, 255);
const Color4B kLevelBlue(105, 205, 255, 255);
constexpr float kHeaderDrop = 120.0f; // the list starts this far below the frame's top
constexpr float kRim = 40.0f;         // the frame's border below the list
constexpr float kRowGap = 5.0f;
constexpr int kSmallList = 4; // lists this short sit in a container sized for kSmallListRows and do not scroll
constexpr int kSmallListRows = 10;
constexpr float kPhotoRadius = 0.31f; // of the row height: inside the frame's ring

std::string stringMember(const rapidjson::Value& object, const char* name) {
    const auto found = object.FindMember(name);
    if (found == object.MemberEnd() || !found->value.IsString()) return {};
    return std::string(found->value.GetString(), found->value.GetStringLength());
}

int intMember(const rapidjson::Value& object, const char* name) {
    const auto found = object.FindMember(name);
    return found != object.MemberEnd() && found->value.IsInt() ? found->value.GetInt() : 0;
}

LeaderBoardPopUp::Entry readEntry(const rapidjson::Value& value) {
    LeaderBoardPopUp::Entry entry;
    if (!value.IsObject()) return entry;
    entry.id = stringMember(value, "fbId");
    entry.name = stringMember(value, "name");
    entry.photoUrl = stringMember(value, "profileUrl");
    entry.level = intMember(value, "currentLevel");
    entry.coins = intMember(value, "coinCount");
    return entry;
}

// Scales `node` so that its larger side is `side` units.
void fitTo(engine::Node* node, float side) {
    const engine::Size size = node->getContentSize();
    const float larger = std::max(size.width, size.height);
    if (larger > 0) node->setScale(side / larger);
}

// Shrinks a label that is wider than `width`.
void limitWidth(engine::Label* label, float width) {
    const float measured = label->getContentSize().width * label->getScaleX();
    if (measured > width && measured > 0) label->setScale(label->getScaleX() * width / measured);
}
} // namespace

LeaderBoardPopUp::LeaderBoardPopUp(std::function<void()> closeCallback) : PopUp(std::move(closeCallback)) {
    m_frame = OnlineFrame::build(this, "Leaderboard");
    OnlineFrame::addCloseButton(this, m_frame, [this](engine::Ref* sender) { OnButtonPressed(sender); });

    const float width = m_frame.size.width - 70.0f;
    float rowHeight = 96.0f;
    if (auto* probe = engine::Sprite::create("coins_popup_Bg.png")) {
        const engine::Size picture = probe->getContentSize();
        if (picture.width > 0) rowHeight = picture.height * width / picture.width;
    }
    m_rowSize = engine::Size(width, rowHeight + 0.1f);

    m_pScroll = engine::ScrollView::create();
    m_pScroll->setDirection(engine::ScrollView::Direction::VERTICAL);
    m_pScroll->setBounceEnabled(false);
    m_pScroll->setScrollBarEnabled(false);
    m_pScroll->setAnchorPoint(Vec2::ZERO);
    const float top = m_frame.getMaxY() - kHeaderDrop;
    const float bottom = m_frame.getMinY() + kRim;
    m_pScroll->setContentSize(engine::Size(width, top - bottom));
    m_pScroll->setPosition(-width / 2, bottom);
    addChild(m_pScroll, 1);

    readList();
}

LeaderBoardPopUp::~LeaderBoardPopUp() {
    for (engine::HttpRequest* request : m_requests) {
        request->detach();
        request->release();
    }
}

engine::Label* LeaderBoardPopUp::createLabelBasedOnLang(const std::string& tag, float fontSize) {
    return createLangLabel(tag, fontSize);
}

void LeaderBoardPopUp::readList() {
    auto* prefs = engine::Preferences::getInstance();
    me_strLeaderBoardJson = prefs->getStringForKey("leaderboardJson", "");
    if (me_strLeaderBoardJson.empty()) return showNoPlayers();
    rapidjson::Document document;
    if (!parseJsonText(me_strLeaderBoardJson, document)) return;
    if (!document.IsObject()) return showNoPlayers();
    const auto list = document.FindMember(me_Language.c_str());
    if (list == document.MemberEnd() || !list->value.IsArray()) return showNoPlayers();
    const auto& players = list->value.GetArray();
    const int total = static_cast<int>(players.Size());
    const int count = std::min(total, kMaxRows);
    for (int i = 0; i < count; ++i) m_entries.push_back(readEntry(players[static_cast<rapidjson::SizeType>(i)]));

    const std::string me = prefs->getStringForKey("facebookID", "");
    m_bUserListed = !me.empty() && std::any_of(m_entries.begin(), m_entries.end(),
                                               [&](const Entry& entry) { return entry.id == me; });
    const int index = prefs->getIntegerForKey("UserIndex", 0);
    if (!m_bUserListed && FacebookManager::getInstance()->isLoggedIn() && index >= 0 && index < total) {
        const auto& element = players[static_cast<rapidjson::SizeType>(index)];
        m_bOwnAvailable = element.IsObject();
        if (m_bOwnAvailable) {
            m_own = readEntry(element);
            m_own.id = me;
            m_iOwnIndex = index;
        }
    }
    engine::log("fbidArray-->%lu\n", static_cast<unsigned long>(m_entries.size()));
    engine::log("nameArray-->%lu\n", static_cast<unsigned long>(m_entries.size()));
    engine::log("imageUrlArr-->%lu\n", static_cast<unsigned long>(m_entries.size()));
    if (count > 0) creatLeaderboard(count);
    else showNoPlayers();
}

void LeaderBoardPopUp::showNoPlayers() {
    m_pNoPlayers = createLabelBasedOnLang("NoPlayers", 45.0f);
    if (!m_pNoPlayers) return;
    OnlineFrame::style(m_pNoPlayers, Color4B(255, 244, 55, 255), Color4B(196, 56, 63, 255), 3);
    m_pNoPlayers->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
    m_pNoPlayers->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    fitLabel(m_pNoPlayers, m_frame.size.width - 80.0f, m_frame.size.height / 3, FitWrap::Always);
    m_pNoPlayers->setPosition(0.0f, m_frame.getMidY());
    addChild(m_pNoPlayers, 2);
}

void LeaderBoardPopUp::creatLeaderboard(int count) {
    const bool ownBelow = !m_bUserListed && m_bOwnAvailable && FacebookManager::getInstance()->isLoggedIn();
    if (ownBelow) {
        // The own row takes the bottom of the list area; the list scrolls above it.
        const engine::Size view = m_pScroll->getContentSize();
        const float lift = m_rowSize.height + 2 * kRowGap;
        m_pScroll->setContentSize(engine::Size(view.width, view.height - lift));
        m_pScroll->setPosition(m_pScroll->getPosition() + Vec2(0.0f, lift));
    }
    const float step = m_rowSize.height + kRowGap;
    const int slots = count <= kSmallList ? kSmallListRows : count;
    const float height = std::max(step * static_cast<float>(slots), m_pScroll->getContentSize().height);
    m_pScroll->setInnerContainerSize(engine::Size(m_rowSize.width, height));
    if (count <= kSmallList) m_pScroll->setDirection(engine::ScrollView::Direction::NONE);
    const std::string me = engine::Preferences::getInstance()->getStringForKey("facebookID", "");
    for (int i = 0; i < count; ++i) {
        const Entry& entry = m_entries[static_cast<size_t>(i)];
        engine::Node* row = makeRow(entry, i + 1, !me.empty() && entry.id == me);
        row->setPosition(0.0f, height - step * static_cast<float>(i + 1) + kRowGap);
        m_pScroll->addChild(row);
        m_rows.push_back(row);
    }
    m_pScroll->jumpToTop();
    if (ownBelow) createUserDetailsNode();
}

void LeaderBoardPopUp::createUserDetailsNode() {
    if (!m_bOwnAvailable || m_pOwnRow) return;
    // The list's ranks count from 1, so the stored 0-based position shows one higher, as it would in the list.
    m_pOwnRow = makeRow(m_own, m_iOwnIndex + 1, true);
    m_pOwnRow->setPosition(-m_rowSize.width / 2, m_frame.getMinY() + kRim);
    addChild(m_pOwnRow, 1);
}

engine::Node* LeaderBoardPopUp::makeRow(const Entry& entry, int rank, bool own) {
    auto* row = engine::Layout::create();
    row->setContentSize(m_rowSize);
    const float w = m_rowSize.width, h = m_rowSize.height;
    if (auto* bg = engine::Sprite::create(own ? "popup-box4.png" : "coins_popup_Bg.png")) {
        bg->setScale(w / bg->getContentSize().width, h / bg->getContentSize().height);
        bg->setPosition(w / 2, h / 2);
        row->addChild(bg);
    }
    const float badgeSide = h * 0.8f;
    const bool medal = rank >= 1 && rank <= 3;
    auto* badge = engine::Sprite::create(medal ? engine::formatString("%dst.png", rank) : "rankNumBg.png");
    if (badge) {
        fitTo(badge, badgeSide);
        badge->setPosition(10.0f + badgeSide / 2, h / 2);
        row->addChild(badge, 1);
    }
    if (auto* number = OnlineFrame::displayLabel(std::to_string(rank), 50.0f, kWhite, Color4B(15, 80, 114, 255), 3)) {
        number->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        number->setScale(0.7f);
        limitWidth(number, badgeSide * 0.8f);
        number->setPosition(10.0f + badgeSide / 2, h / 2);
        number->setVisible(!medal);
        number->setName("rank");
        row->addChild(number, 2);
    }
    const float frameSide = h * 0.82f;
    const Vec2 photoCentre(10.0f + badgeSide + 10.0f + frameSide / 2, h / 2);
    if (auto* frame = engine::Sprite::create(own ? "photo2.png" : "photo1.png")) {
        fitTo(frame, frameSide);
        frame->setPosition(photoCentre);
        row->addChild(frame, 2);
    }
    addPhoto(row, entry, photoCentre);

    const float textLeft = photoCentre.x + frameSide / 2 + 16.0f;
    const float coinsLeft = w - 170.0f;
    if (auto* name = OnlineFrame::nameLabel(entry.name, 30.0f, own ? kYellow : kWhite)) {
        name->setAnchorPoint(Vec2(0.0f, 0.5f));
        name->setPosition(textLeft, h * 0.64f);
        limitWidth(name, coinsLeft - textLeft - 10.0f);
        name->setName("name");
        row->addChild(name, 2);
    }
    if (auto* level = OnlineFrame::displayLabel(engine::formatString("LEVEL %d", entry.level), 22.0f, kLevelBlue)) {
        level->setAnchorPoint(Vec2(0.0f, 0.5f));
        level->setPosition(textLeft, h * 0.3f);
        row->addChild(level, 2);
    }
    if (auto* coin = engine::Sprite::create("shop-coins.png")) {
        fitTo(coin, h * 0.45f);
        coin->setPosition(coinsLeft + h * 0.25f, h / 2);
        row->addChild(coin, 2);
    }
    if (auto* coins = OnlineFrame::displayLabel(std::to_string(entry.coins), 27.0f, kYellow)) {
        coins->setAnchorPoint(Vec2(0.0f, 0.5f));
        coins->setPosition(coinsLeft + h * 0.5f + 6.0f, h / 2);
        limitWidth(coins, w - (coinsLeft + h * 0.5f + 6.0f) - 16.0f);
        row->addChild(coins, 2);
    }
    return row;
}

void LeaderBoardPopUp::addPhoto(engine::Node* row, const Entry& entry, const Vec2& centre) {
    const std::string cached = PhotoCache::cachedPathFor(entry.id);
    engine::Sprite* photo = cached.empty() ? nullptr : engine::Sprite::create(cached);
    if (!photo) {
        photo = engine::Sprite::create("photo1.png");
        downloadUsersPhoto(entry.id, entry.photoUrl);
    }
    if (!photo) return;
    // Square photos show through a round window inside the frame's ring.
    const float radius = m_rowSize.height * kPhotoRadius;
    auto* window = engine::DrawNode::create();
    window->drawSolidCircle(Vec2::ZERO, radius, 0.0f, 48, engine::Color4F(1, 1, 1, 1));
    auto* clip = engine::ClippingNode::create(window);
    clip->setPosition(centre);
    row->addChild(clip, 3);
    fitTo(photo, 2 * radius);
    photo->setName(entry.id);
    clip->addChild(photo);
    m_photos.emplace_back(entry.id, photo);
}

std::vector<engine::Sprite*> LeaderBoardPopUp::getPhotoSprites(const std::string& id) const {
    std::vector<engine::Sprite*> sprites;
    for (const auto& [owner, sprite] : m_photos) {
        if (owner == id) sprites.push_back(sprite);
    }
    return sprites;
}

void LeaderBoardPopUp::downloadUsersPhoto(const std::string& id, const std::string& url) {
    if (url.empty()) engine::log("empty url");
    // One download per user, however many rows show them.
    for (engine::HttpRequest* request : m_requests) {
        if (request->getTag() == id) return;
    }
    auto* request = new engine::HttpRequest();
    request->setUrl(url);
    request->setTag(id);
    request->setMaxBodyBytes(PhotoCache::kMaxPhotoBytes);
    request->setConnectTimeoutMs(5000);
    request->setTimeoutMs(10000);
    request->setOwner(this);
    request->setResponseCallback(
        [this](engine::HttpClient* client, engine::HttpResponse* response) { onPhotoDownloadSuccess(client, response); });
    m_requests.push_back(request); // keeps the reference `new` gave, until done or detached
    engine::HttpClient::getInstance()->send(request);
}

void LeaderBoardPopUp::forgetRequest(engine::HttpRequest* request) {
    const auto found = std::find(m_requests.begin(), m_requests.end(), request);
    if (found == m_requests.end()) return;
    m_requests.erase(found);
    request->release();
}

void LeaderBoardPopUp::onPhotoDownloadSuccess(engine::HttpClient*, engine::HttpResponse* response) {
    if (!response || !response->getHttpRequest()) return;
    // The client holds the request until this returns, so the tag stays readable after the list lets go.
    engine::HttpRequest* request = response->getHttpRequest();
    const std::string id = request->getTag();
    forgetRequest(request);
    if (!response->isSucceed()) return;
    const auto& body = response->getData();
    engine::Image image;
    if (!image.initWithImageData(reinterpret_cast<const unsigned char*>(body.data()), body.size())) return;
    if (image.getWidth() > PhotoCache::kMaxPhotoSide || image.getHeight() > PhotoCache::kMaxPhotoSide) return;
    engine::Texture* texture = engine::Texture::createWithImage(image);
    if (!texture) return;
    const std::string path = PhotoCache::pathFor(id);
    if (!path.empty()) image.saveToFile(path);
    for (engine::Sprite* photo : getPhotoSprites(id)) {
        photo->setTexture(texture);
        fitTo(photo, 2 * m_rowSize.height * kPhotoRadius);
    }
}

void LeaderBoardPopUp::OnButtonPressed(engine::Ref* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (node && node->getTag() == 0) setResultName("close");
    closeWithResult(getResultName().empty() ? "close" : getResultName());
}
