#include "world/LevelLayer.h"

#include "popups/PopUpFrame.h"

#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

#include <algorithm>

using engine::Rect;

namespace {
// Room kept between a name and the page's edge or a button it steps aside for.
constexpr float kMargin = 12.0f;
// A name shrinks to this share of its size to stay beside its own button before it moves to the other side.
constexpr float kLeastShare = 0.6f;

bool overlaps(const Rect& a, const Rect& b) {
    return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() &&
           b.getMinY() < a.getMaxY();
}

// Moves `label` sideways so that its box starts at `left` (at most as far as the page lets it).
void placeLeftEdge(engine::Label* label, float left, float pageWidth) {
    const float half = label->getBoundingBox().size.width / 2;
    label->setPositionX(std::clamp(left + half, kMargin + half, pageWidth - kMargin - half));
}
} // namespace

void LevelLayer::settleLocationLabels() {
    for (size_t i = 0; i < m_locationLabels.size(); ++i) {
        engine::Label* label = m_locationLabels[i];
        engine::Node* page = label ? label->getParent() : nullptr;
        if (!page) continue;
        const float width = page->getContentSize().width, height = page->getContentSize().height;
        engine::Button* own = i < m_levelButtons.size() ? m_levelButtons[i] : nullptr;
        // Long names take the page's width at most, and never leave it.
        fitLabel(label, width - 2 * kMargin);
        // A name lifted above its page's top (the current level's, over the marker) would be drawn under the
        // next page: it keeps to the page's top, beside the marker, on the side with more room.
        if (own && label->getBoundingBox().getMaxY() > height - kMargin) {
            const Rect button = own->getBoundingBox();
            const bool right = width - button.getMaxX() >= button.getMinX();
            fitLabel(label, std::max((right ? width - button.getMaxX() : button.getMinX()) - 2 * kMargin, 1.0f));
            label->setPositionY(height - kMargin - label->getBoundingBox().size.height);
            placeLeftEdge(label, right ? button.getMaxX() + kMargin
                                       : button.getMinX() - kMargin - label->getBoundingBox().size.width, width);
        }
        placeLeftEdge(label, label->getBoundingBox().getMinX(), width);
        // A name steps aside for another level's button or a gift box, towards the side of its own button,
        // shrinking into the room there rather than wandering off to another level.
        for (engine::Node* other : page->getChildren()) {
            auto* button = dynamic_cast<engine::Button*>(other);
            if (!button || button == own) continue;
            const Rect box = label->getBoundingBox(), obstacle = button->getBoundingBox();
            if (!overlaps(box, obstacle)) continue;
            const float ownX = own ? own->getBoundingBox().getMidX() : box.getMidX();
            const float leftRoom = obstacle.getMinX() - 2 * kMargin, rightRoom = width - obstacle.getMaxX() - 2 * kMargin;
            bool right = ownX >= obstacle.getMidX();
            const float room = right ? rightRoom : leftRoom;
            if (box.size.width > room && room < kLeastShare * box.size.width) right = !right;
            fitLabel(label, std::max(right ? rightRoom : leftRoom, 1.0f));
            if (right) placeLeftEdge(label, obstacle.getMaxX() + kMargin, width);
            else placeLeftEdge(label, obstacle.getMinX() - kMargin - label->getBoundingBox().size.width, width);
        }
    }
}

void LevelLayer::keepInView(engine::Button* button) {
    if (!m_pScrollView || !button || !button->getParent()) return;
    const float view = m_pScrollView->getContentSize().height;
    const float inner = m_pScrollView->getInnerContainerSize().height;
    if (inner <= view) return;
    engine::Node* container = m_pScrollView->getInnerContainer();
    // The button and its name, in the scrolled content's space.
    Rect shown = button->getBoundingBox();
    const size_t index = size_t(std::max(button->getTag() - 1, 0));
    if (index < m_locationLabels.size() && m_locationLabels[index])
        shown = shown.unionWithRect(m_locationLabels[index]->getBoundingBox());
    const engine::Vec2 low = container->convertToNodeSpace(button->getParent()->convertToWorldSpace(shown.origin));
    const float bottom = low.y, top = low.y + shown.size.height;
    // At percent p the view shows the content from (1 - p / 100) * (inner - view) up.
    const float position = -m_pScrollView->getInnerContainerPosition().y;
    if (bottom >= position && top <= position + view) return;
    const float wanted = std::clamp((bottom + top) / 2 - view / 2, 0.0f, inner - view);
    scrollTo(100.0f * (1.0f - wanted / (inner - view)));
}
