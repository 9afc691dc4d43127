#include "world/LevelLayer.h"

#include "popups/PopUpFrame.h"

#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <vector>

using engine::Rect;

namespace {
// Room kept between a name and the page's edge.
constexpr float kMargin = 12.0f;
// Room between a name and its own button.
constexpr float kGapToButton = 6.0f;
// How high the current level's pin hops above where it rests.
constexpr float kPinHop = 35.0f;
// The sizes a name tries, as shares of its full size, before it settles for the place that hides least.
constexpr float kShares[] = {1.0f, 0.85f, 0.7f, 0.55f};
// How far a name slides along its side of the button, as shares of its own width (above, below) or height.
constexpr float kSlides[] = {0.0f, -0.25f, 0.25f, -0.5f, 0.5f, -0.75f, 0.75f};

float overlapArea(const Rect& a, const Rect& b) {
    const float w = std::min(a.getMaxX(), b.getMaxX()) - std::max(a.getMinX(), b.getMinX());
    const float h = std::min(a.getMaxY(), b.getMaxY()) - std::max(a.getMinY(), b.getMinY());
    return w > 0 && h > 0 ? w * h : 0.0f;
}

// Where a name's painted letters (outline and overhangs included) and its box lie, in its parent's space.
Rect inkBox(const engine::Label* label) {
    const Rect box = label->getBoundingBox(), ink = label->getInkRect();
    if (ink.size.width <= 0 || ink.size.height <= 0) return box;
    return box.unionWithRect(label->getNodeToParentTransform().applyToRect(ink));
}

// What a name on `page` keeps clear of: every button but its own, the pictures named so, the pin with its hop.
std::vector<Rect> obstaclesOn(engine::Node* page, const engine::Node* own) {
    std::vector<Rect> out;
    for (engine::Node* child : page->getChildren()) {
        if (child == own || !child->isVisible()) continue;
        Rect box = child->getBoundingBox();
        if (child->getName() == LevelLayer::kPinName) box.size.height += kPinHop;
        else if (!dynamic_cast<engine::Button*>(child) && child->getName() != LevelLayer::kKeepClearName) continue;
        out.push_back(box);
    }
    return out;
}

// The box a name of `size` takes on one side of its button (above, right, left, below), slid along that side by
// `slide` of its own width or height.
Rect besideButton(const Rect& button, const engine::Size& size, int side, float slide, float pageWidth) {
    const float gap = kGapToButton;
    float x = button.getMidX() - size.width / 2 + slide * size.width, y = button.getMaxY() + gap;
    if (side == 1 || side == 2) y = button.getMidY() - size.height / 2 + slide * size.height;
    if (side == 1) x = button.getMaxX() + gap;
    if (side == 2) x = button.getMinX() - gap - size.width;
    if (side == 3) y = button.getMinY() - gap - size.height;
    // Slid or not, a name keeps a quarter of its button beside it.
    const float keepX = button.size.width / 4, keepY = button.size.height / 4;
    if (side == 0 || side == 3) x = std::clamp(x, button.getMinX() + keepX - size.width, button.getMaxX() - keepX);
    else y = std::clamp(y, button.getMinY() + keepY - size.height, button.getMaxY() - keepY);
    // Above and below, a name slides along its button to stay on the page.
    if (side == 0 || side == 3) x = std::clamp(x, kMargin, std::max(kMargin, pageWidth - kMargin - size.width));
    return {x, y, size.width, size.height};
}

// How much of what it must not cover a name at `box` hides, with leaving the page counted as hiding.
float hiddenBy(const Rect& box, const std::vector<Rect>& obstacles, const engine::Size& page) {
    float hidden = 0.0f;
    for (const Rect& obstacle : obstacles) hidden += overlapArea(box, obstacle);
    const Rect inside(kMargin, 0.0f, page.width - 2 * kMargin, page.height - kMargin);
    hidden += box.size.width * box.size.height - overlapArea(box, inside);
    // Less than a unit square is rounding, not hiding.
    return hidden < 1.0f ? 0.0f : hidden;
}
} // namespace

void LevelLayer::settleLocationLabels() {
    std::vector<Rect> taken;
    engine::Node* lastPage = nullptr;
    for (size_t i = 0; i < m_locationLabels.size(); ++i) {
        engine::Node* page = m_locationLabels[i] ? m_locationLabels[i]->getParent() : nullptr;
        if (!page || i >= m_levelButtons.size()) continue;
        if (page != lastPage) taken.clear();
        lastPage = page;
        placeLocationLabel(i, taken);
    }
}

void LevelLayer::placeLocationLabel(size_t index, std::vector<Rect>& taken) {
    engine::Label* label = m_locationLabels[index];
    engine::Button* own = m_levelButtons[index];
    engine::Node* page = label->getParent();
    const engine::Size pageSize = page->getContentSize();
    std::vector<Rect> obstacles = obstaclesOn(page, own);
    obstacles.insert(obstacles.end(), taken.begin(), taken.end());
    const Rect button = own->getBoundingBox();
    obstacles.push_back(button);
    // Long names take the page's width at most.
    label->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    fitLabel(label, pageSize.width - 2 * kMargin);
    const float full = label->getScale();
    float bestHidden = -1.0f, bestScale = full;
    Rect best;
    for (float share : kShares) {
        label->setScale(full * share);
        const engine::Size size = inkBox(label).size;
        for (int side = 0; side < 4 && bestHidden != 0.0f; ++side) {
            for (float slide : kSlides) {
                const Rect box = besideButton(button, size, side, slide, pageSize.width);
                const float hidden = hiddenBy(box, obstacles, pageSize);
                if (bestHidden >= 0.0f && hidden >= bestHidden) continue;
                bestHidden = hidden, best = box, bestScale = full * share;
                if (hidden == 0.0f) break;
            }
        }
        if (bestHidden == 0.0f) break;
    }
    label->setScale(bestScale);
    // The letters may start a little off the label's position (outline, bearings): it moves by the difference.
    const Rect now = inkBox(label);
    label->setPosition(label->getPosition() + engine::Vec2(best.getMinX() - now.getMinX(), best.getMinY() - now.getMinY()));
    taken.push_back(inkBox(label));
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
