#pragma once

#include "engine/scene/Scene.h"

#include <string>
#include <vector>

namespace engine::testing {

/// A scene that writes its lifecycle calls into a log owned by the test fixture (which must outlive it).
class LoggingScene : public Scene {
public:
    static LoggingScene* create(std::string name, std::vector<std::string>* log) {
        auto* s = new LoggingScene();
        s->init();
        s->m_name = std::move(name);
        s->m_log = log;
        s->autorelease();
        return s;
    }
    ~LoggingScene() override { m_log->push_back(m_name + " destroyed"); }
    void onEnter() override {
        Scene::onEnter();
        m_log->push_back(m_name + " enter");
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        m_log->push_back(m_name + " entered");
    }
    void onExit() override {
        m_log->push_back(m_name + " exit");
        Scene::onExit();
    }
    void cleanup() override {
        m_log->push_back(m_name + " cleanup");
        Scene::cleanup();
    }

private:
    std::string m_name;
    std::vector<std::string>* m_log = nullptr;
};

} // namespace engine::testing
