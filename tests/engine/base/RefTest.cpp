#include "support/EngineFixture.h"

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Counts destructions so ownership can be observed from outside.
class Probe : public Node {
public:
    static Probe* create(int* deaths) {
        auto* p = new Probe();
        p->m_deaths = deaths;
        p->autorelease();
        return p;
    }
    ~Probe() override { ++*m_deaths; }

private:
    int* m_deaths = nullptr;
};

using RefTest = testing::EngineFixture;

TEST_F(RefTest, AutoreleasedObjectDiesAtTheEndOfTheFrameUnlessRetained) {
    int deaths = 0;
    Probe* kept = Probe::create(&deaths);
    kept->retain();
    Probe::create(&deaths);
    EXPECT_EQ(deaths, 0);
    frames(1);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    kept->release();
    EXPECT_EQ(deaths, 2);
}

TEST_F(RefTest, NodeOwnsItsChildrenAndRemovalFreesThemAfterTheFrame) {
    int deaths = 0;
    Node* parent = Node::create();
    scene->addChild(parent);
    Probe* child = Probe::create(&deaths);
    Probe* grandChild = Probe::create(&deaths);
    parent->addChild(child);
    child->addChild(grandChild);
    frames(1);
    EXPECT_EQ(deaths, 0);

    parent->removeChild(child);
    EXPECT_EQ(child->getParent(), nullptr);
    EXPECT_EQ(deaths, 0) << "a removed node lives until the frame ends, so running code may still touch it";
    frames(1);
    EXPECT_EQ(deaths, 2);
}

TEST_F(RefTest, RefPtrRetainsAndWeakHandleReadsNullOnceTheObjectDied) {
    int deaths = 0;
    WeakHandle<Probe> weak;
    {
        RefPtr<Probe> strong = Probe::create(&deaths);
        weak = strong.get();
        frames(1);
        ASSERT_EQ(weak.get(), strong.get());
        RefPtr<Probe> copy = strong;
        EXPECT_EQ(strong->getReferenceCount(), 2u);
    }
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(weak.get(), nullptr);
    EXPECT_TRUE(weak.expired());
    EXPECT_FALSE(WeakHandle<Probe>().expired());
}

} // namespace
} // namespace engine
