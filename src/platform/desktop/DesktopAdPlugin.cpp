/*
 * Takes each ad placement through feed request, choice of an app, icon request and display, and
 * tells the listener how it went. The state of a placement lives in its slot: loading blocks a
 * second request, loaded allows showing. Cards are put up once on demand and start a new load when
 * they close. The banner is a standing wish instead, which the frame update fulfils in whichever
 * scene is running. Callbacks hold a plain pointer to the plug-in, so the destructor has to cut
 * off posted work, the update and the nodes on screen.
 */
#include "platform/desktop/DesktopAdPlugin.h"

#include "ads/AdListener.h"
#include "app/JsonText.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/net/HttpResponse.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "platform/InterfaceManager.h"
#include "platform/InterfaceManagerInstance.h"
#include "platform/desktop/HouseAdBanner.h"
#include "platform/desktop/HouseAdCard.h"
#include "promotion/PromotionFeed.h"
#include "promotion/PromotionServer.h"

#include <vector>

namespace {
InterfaceManager* host() { return InterfaceManagerInstance::getInstance()->getInterfaceManager(); }

// Starts the placements at different apps: with three candidates, the first banner, interstitial
// and rewarded ad take indices 0, 1 and 2.
size_t placementOffset(const std::string& name) {
    if (name == kInterstitialAd) return 1;
    if (name == kRewardedAd) return 2;
    return 0;
}

// A value out of range is replaced by the fallback, not clamped: with a fallback of 5, both 0 and
// 31 give 5.
int rewardedSeconds(const std::string& json, int fallback) {
    rapidjson::Document document;
    if (!parseJsonText(json, document) || !document.IsObject()) return fallback;
    const auto member = document.FindMember("rewarded_seconds");
    if (member == document.MemberEnd() || !member->value.IsInt()) return fallback;
    const int seconds = member->value.GetInt();
    return seconds >= 1 && seconds <= 30 ? seconds : fallback;
}
} // namespace

DesktopAdPlugin::DesktopAdPlugin(bool noAds)
    : m_bNoAds(noAds), m_owner(engine::Node::create()), m_alive(std::make_shared<bool>(true)) {}

DesktopAdPlugin::~DesktopAdPlugin() {
    *m_alive = false;
    // The scheduled update captures this plug-in, so it must not outlive it. The director may
    // already be gone at shutdown.
    if (auto* director = engine::Director::getInstanceIfExists()) director->getScheduler()->unscheduleAllForTarget(this);
    if (auto* card = m_card.get()) card->removeFromParent();
    if (auto* banner = m_banner.get()) banner->removeFromParent();
}

void DesktopAdPlugin::setListener(AdListener* listener) { m_pListener = listener; }

// Runs the work on a later pass of the main loop. Only a weak reference to the flag is captured,
// so work still waiting when the plug-in dies finds the flag false or gone and does nothing.
void DesktopAdPlugin::later(std::function<void()> work) {
    std::weak_ptr<bool> alive = m_alive;
    engine::Director::getInstance()->getScheduler()->performFunctionInMainThread([alive, work = std::move(work)] {
        if (auto flag = alive.lock(); flag && *flag) work();
    });
}

void DesktopAdPlugin::load(const std::string& name) {
    Slot& slot = m_slots[name];
    // A request under way will answer for this call too.
    if (slot.loading) return;
    if (slot.loaded) {
        // Posted, not called directly, so the listener is not entered before load has returned.
        later([this, name] {
            if (m_pListener) m_pListener->adViewDidReceiveAd(name);
        });
        return;
    }
    slot.loading = true;
    const std::string url = m_bNoAds ? std::string() : PromotionServer::feedUrl(FEED_FILE);
    const bool sent = PromotionServer::get(
        url, name, false,
        [this, name](engine::HttpClient*, engine::HttpResponse* response) {
            onFeed(name, PromotionServer::bodyText(response), PromotionServer::succeeded(response, true));
        },
        m_owner.get());
    if (!sent) later([this, name] { fail(name); });
}

// The slot stays marked as loading from here through the icon request; only onIcon or fail ends
// it.
void DesktopAdPlugin::onFeed(const std::string& name, const std::string& body, bool ok) {
    std::vector<PromotionEntry> entries;
    if (!ok || PromotionFeed::parseEntries(body, "house_ads", entries) != PromotionFeed::Result::Parsed) {
        fail(name);
        return;
    }
    // Shared by the placements: any feed that parses sets it, also one fetched for the banner, and
    // a feed without a valid value puts the default back.
    m_iRewardedSeconds = rewardedSeconds(body, kRewardedSeconds);
    // Apps the player already has are not advertised; the rest take turns.
    std::vector<PromotionEntry> candidates;
    for (PromotionEntry& entry : entries) {
        if (!entry.title.empty() && !host()->appInstalledOrNot(entry.appPackage)) candidates.push_back(std::move(entry));
    }
    if (candidates.empty()) {
        fail(name);
        return;
    }
    // Each placement has its own turn through the apps, so which app it shows never depends on which
    // placement's answer came back first.
    Slot& slot = m_slots[name];
    // With three candidates the interstitial takes indices 1, 2, 0 and so on. The turn advances
    // before the icon is fetched, so after a failed icon the next load tries the next app. The
    // empty list was turned away above, which keeps the remainder defined.
    slot.entry = candidates[(placementOffset(name) + slot.served++) % candidates.size()];
    const bool sent = PromotionServer::get(
        PromotionServer::resolve(slot.entry.urlImage), name, true,
        [this, name](engine::HttpClient*, engine::HttpResponse* response) {
            engine::Image image;
            if (!PromotionServer::decodeIcon(response, image)) {
                fail(name);
                return;
            }
            onIcon(name, engine::Texture::createWithImage(image));
        },
        m_owner.get());
    // Can report directly, since this already runs inside the feed's answer and not inside the
    // caller's load.
    if (!sent) fail(name);
}

// A null icon, when no texture could be made, ends as no fill. The slot's reference keeps a good
// one for the later show.
void DesktopAdPlugin::onIcon(const std::string& name, engine::Texture* icon) {
    Slot& slot = m_slots[name];
    slot.loading = false;
    slot.loaded = icon != nullptr;
    slot.icon = icon;
    if (!slot.loaded) {
        fail(name);
        return;
    }
    if (m_pListener) m_pListener->adViewDidReceiveAd(name);
}

// Reports the same "no fill" whatever went wrong and clears both flags, so the next load starts a
// new request. Nothing is retried from here.
void DesktopAdPlugin::fail(const std::string& name) {
    Slot& slot = m_slots[name];
    slot.loading = false;
    slot.loaded = false;
    if (m_pListener) m_pListener->adViewDidFailToReceiveAdWithError(name, "no fill");
}

bool DesktopAdPlugin::isLoaded(const std::string& name) const {
    const auto it = m_slots.find(name);
    return it != m_slots.end() && it->second.loaded;
}

// The first call starts the frame update, which then runs until the destructor stops it. A banner
// may be asked for before it has loaded and appears once it is ready; a card that is not loaded,
// or comes while another is up, is dropped without a listener call.
void DesktopAdPlugin::show(const std::string& name) {
    auto* scheduler = engine::Director::getInstance()->getScheduler();
    if (!scheduler->hasUpdate(this)) scheduler->scheduleUpdate(this, 0, false, [this](float) { onFrame(); });
    if (name == kBannerAd) {
        m_bBannerWanted = true;
        onFrame();
        return;
    }
    if (!isLoaded(name) || m_card) return;
    showCard(name);
}

// Acts on the banner only; cards close through closeCard. The slot keeps its ad, so a later show
// needs no new load.
void DesktopAdPlugin::hide(const std::string& name) {
    if (name != kBannerAd) return;
    m_bBannerWanted = false;
    if (auto* banner = m_banner.get()) banner->removeFromParent();
    m_banner.reset();
}

void DesktopAdPlugin::showCard(const std::string& name) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    Slot& slot = m_slots[name];
    const bool rewarded = name == kRewardedAd;
    HouseAdCard::Callbacks callbacks;
    callbacks.onClose = [this] { closeCard(); };
    callbacks.onReward = [this, name] {
        if (m_pListener) m_pListener->reward(name, "coins", kRewardAmount);
    };
    const std::string url = slot.entry.urlApp;
    callbacks.onOpenApp = [this, name, url] { openApp(name, url); };
    HouseAdCard* card = HouseAdCard::create(slot.entry, slot.icon.get(),
                                            rewarded, rewarded ? m_iRewardedSeconds : kInterstitialSeconds,
                                            std::move(callbacks));
    if (!card) return;
    // A shown ad is used up; the placement loads a fresh one once the card has closed.
    slot.loaded = false;
    // A name that is set marks a card as open. The card handle is weak, so onFrame can tell a card
    // that vanished with its scene by a name without a card.
    m_strCardName = name;
    m_card = card;
    scene->addChild(card, kCardZOrder);
    if (m_pListener) m_pListener->adViewWillPresentScreen(name);
}

// Reached from the card's own close callback and from onFrame. The name is copied and cleared
// before the listener is called, so a second or nested call returns at once.
void DesktopAdPlugin::closeCard() {
    if (m_strCardName.empty()) return;
    const std::string name = m_strCardName;
    m_strCardName.clear();
    if (m_pListener) m_pListener->adViewWillDismissScreen(name);
    if (auto* card = m_card.get()) card->removeFromParent();
    // Let go before the last listener call, which may therefore show another loaded placement.
    m_card.reset();
    if (m_pListener) m_pListener->adViewDidDismissScreen(name);
    // If the listener has already asked for this placement, the loading flag turns this call into
    // nothing.
    load(name);
}

void DesktopAdPlugin::openApp(const std::string& name, const std::string& url) {
    if (m_pListener) m_pListener->adViewWillLeaveApplication(name);
    host()->OpenUrl(PromotionServer::resolve(url));
}

void DesktopAdPlugin::onFrame() {
    // A card whose screen went away counts as closed.
    if (!m_strCardName.empty() && !m_card) closeCard();
    auto* scene = engine::Director::getInstance()->getRunningScene();
    if (!m_bBannerWanted || !scene || !isLoaded(kBannerAd)) return;
    // After a scene change the banner is either gone or still in the former scene; both cases fall
    // through to making a new one here.
    if (auto* banner = m_banner.get(); banner && banner->getParent() == scene) return;
    if (auto* old = m_banner.get()) old->removeFromParent();
    const Slot& slot = m_slots[kBannerAd];
    const std::string url = slot.entry.urlApp;
    HouseAdBanner* banner = HouseAdBanner::create(slot.entry, slot.icon.get(), [this, url] { openApp(kBannerAd, url); });
    if (!banner) return;
    // Unlike a card, a shown banner leaves its slot loaded, so the same ad follows the player from
    // scene to scene without another request.
    m_banner = banner;
    scene->addChild(banner, kBannerZOrder);
}
