#include "PromotionFixture.h"

#include "app/GameController.h"
#include "engine/base/Director.h"
#include "engine/scene/Scene.h"
#include "platform/InterfaceManagerInstance.h"
#include "promotion/PromotionServer.h"

#include <fstream>
#include <sstream>

void PromotionFixture::SetUp() {
    InterfaceManagerInstance::getInstance()->setInterfaceManager(&host);
    PromotionServer::setBaseUrl(server.base());
    PromotionServer::setTimeouts(500, 1000);
    auto* game = GameController::getInstance();
    game->m_promotion = PromotionData{};
    game->setTimeSource([this] { return now; });
    game->initLastDay();
    engine::Director::getInstance()->runWithScene(engine::Scene::create());
    engine::Director::getInstance()->step(1.0f / 60.0f);
}

void PromotionFixture::TearDown() {
    GameController::getInstance()->setTimeSource({});
    PromotionServer::setBaseUrl("");
    PromotionServer::setTimeouts(PromotionServer::kConnectTimeoutMs, PromotionServer::kTimeoutMs);
}

MenuPromotion* PromotionFixture::startMenu() {
    auto* scene = engine::Scene::create();
    engine::Director::getInstance()->replaceScene(scene);
    engine::Director::getInstance()->step(1.0f / 60.0f);
    auto* promotion = MenuPromotion::create([this](float delay, const std::string& name) {
        opened.emplace_back(delay, name);
    });
    scene->addChild(promotion);
    promotion->start();
    return promotion;
}

void PromotionFixture::passDays(int days) { now += static_cast<std::time_t>(days) * 86400; }

bool PromotionFixture::hasFile(const std::string& file) const {
    return std::filesystem::is_regular_file(env.dataDir() / file);
}

std::string PromotionFixture::readFile(const std::string& file) const {
    std::ifstream in(env.dataDir() / file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void PromotionFixture::tap(const engine::Node* node) {
    ASSERT_NE(node, nullptr);
    const engine::Size size = node->getContentSize();
    engine::Director::getInstance()->injectTap(node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
    engine::Director::getInstance()->step(1.0f / 60.0f);
}
