#include "app/LayoutReport.h"

#include "app/Globals.h"
#include "localisation/LangLabel.h"
#include "popups/ComfortSettings.h"

#include "engine/base/Director.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneProbe.h"
#include "engine/storage/AtomicFile.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Layout.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/MenuItemSprite.h"

#include "rapidjson/stringbuffer.h"
#include "rapidjson/writer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

namespace {

using engine::Rect;
using FrameKind = LayoutReport::FrameKind;

struct Picture {
    const char* name;
    FrameKind kind;
};

// The pictures the screens build their panels and banners of.
constexpr Picture kFramePictures[] = {
    {"PopUp_Bg.png", FrameKind::Popup},       {"large_box.png", FrameKind::Popup},
    {"small_box.png", FrameKind::Popup},      {"popup-box4.png", FrameKind::Popup},
    {"popup-box_black.png", FrameKind::Popup}, {"Tutorials-box.png", FrameKind::Popup},
    {"PopUp_Top.png", FrameKind::Banner},     {"coins_popup_Bg.png", FrameKind::Banner},
    {"text-box.png", FrameKind::Banner},      {"options_Bg.png", FrameKind::Banner},
};

struct ObstaclePicture {
    const char* name;
    const char* kind;
};

// The pictures of icons, badges and bars a text must either stand wholly on or keep clear of.
constexpr ObstaclePicture kObstaclePictures[] = {
    {"coins.png", "icon"},          {"big-coins.png", "icon"},       {"circle-image.png", "icon"},
    {"lock-image.png", "icon"},     {"video-image.png", "icon"},     {"shop-coins.png", "icon"},
    {"popup-coins-images.png", "icon"}, {"Task_Completed.png", "icon"}, {"daily_check.png", "icon"},
    {"coins-bar.png", "badge"},     {"gift_countBg.png", "badge"},   {"rankNumBg.png", "badge"},
    {"circle.png", "badge"},
    {"daily_cell.png", "badge"},    {"mission_bar.png", "bar"},      {"mission_bar_Fill.png", "bar"},
    {"Progress_barBg.png", "bar"},  {"Progress_bar_filler.png", "bar"},
};

// A panel's painted rim, as a share of its shorter side: text on the panel stays on its face, inside the rim.
constexpr float kPanelRim = 0.025f;

std::string baseName(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool isFrame(engine::Node* node, FrameKind& kind) {
    // A text that is itself the button (a link such as "More meanings") stands on what is around it.
    if (auto* item = dynamic_cast<engine::MenuItemSprite*>(node); item && dynamic_cast<engine::Label*>(item->getNormalImage()))
        return false;
    if (dynamic_cast<engine::MenuItem*>(node) || dynamic_cast<engine::Button*>(node) ||
        dynamic_cast<engine::EditBox*>(node)) {
        kind = FrameKind::Button;
        return true;
    }
    auto* sprite = dynamic_cast<engine::Sprite*>(node);
    if (!sprite || !sprite->getTexture()) return false;
    const std::string name = baseName(sprite->getTexture()->getSourceName());
    for (const Picture& picture : kFramePictures)
        if (name == picture.name) {
            kind = picture.kind;
            return true;
        }
    return false;
}

const char* obstacleKind(engine::Node* node) {
    if (auto* bar = dynamic_cast<engine::ProgressTimer*>(node)) return bar->getSprite() ? "bar" : nullptr;
    auto* sprite = dynamic_cast<engine::Sprite*>(node);
    if (!sprite || !sprite->getTexture()) return nullptr;
    const std::string name = baseName(sprite->getTexture()->getSourceName());
    for (const ObstaclePicture& picture : kObstaclePictures)
        if (name == picture.name) return picture.kind;
    return nullptr;
}

// The part of a sprite its picture paints (alpha over a quarter), in the sprite's own space: pictures carry
// transparent margins that no text can run into.
Rect paintedRect(const engine::Sprite& sprite) {
    const engine::Size size = sprite.getContentSize();
    const engine::Image& image = sprite.getTexture()->getImage();
    const Rect& part = sprite.getTextureRect();
    if (image.isEmpty() || part.size.width <= 0 || part.size.height <= 0) return {0, 0, size.width, size.height};
    const int x0 = static_cast<int>(part.getMinX()), y0 = static_cast<int>(part.getMinY());
    const int x1 = std::min(image.getWidth(), static_cast<int>(part.getMaxX()));
    const int y1 = std::min(image.getHeight(), static_cast<int>(part.getMaxY()));
    int left = x1, right = x0 - 1, top = y1, bottom = y0 - 1;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if ((image.getPixel(x, y) & 0xFF) > 64) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    if (right < left) return Rect::ZERO;
    const float sx = size.width / part.size.width, sy = size.height / part.size.height;
    // Image rows run down; node space runs up.
    return {(left - part.getMinX()) * sx, (part.getMaxY() - bottom - 1) * sy, (right - left + 1) * sx,
            (bottom - top + 1) * sy};
}

Rect obstacleBox(const engine::ProbedNode& probed) {
    auto* sprite = dynamic_cast<engine::Sprite*>(probed.node);
    if (!sprite || sprite->isFlippedX() || sprite->isFlippedY()) return probed.box;
    return engine::SceneProbe::toFrame(probed, paintedRect(*sprite));
}

Rect insetBy(const Rect& r, float d) {
    return {r.origin.x + d, r.origin.y + d, std::max(0.0f, r.size.width - 2 * d), std::max(0.0f, r.size.height - 2 * d)};
}

// A painted node over (nearly) the whole safe area hides whatever was drawn before it: the screen behind a
// pop-up's dimming, or pictures under an opaque background.
bool isCover(const engine::ProbedNode& probed, const Rect& safe) {
    if (!dynamic_cast<engine::Sprite*>(probed.node) && !dynamic_cast<engine::LayerColor*>(probed.node)) return false;
    if (probed.node->getDisplayedOpacity() < 100) return false;
    const Rect seen = engine::SceneProbe::intersect(probed.box, safe);
    return seen.size.width >= safe.size.width * 0.98f && seen.size.height >= safe.size.height * 0.98f;
}

bool isEmpty(const Rect& r) {
    return r.size.width <= 0.0f || r.size.height <= 0.0f;
}

engine::Color3B tinted(const engine::Color4B& colour, const engine::Color3B& tint) {
    return ComfortSettings::multiply(engine::Color3B(colour.r, colour.g, colour.b), tint);
}

engine::Color3B blend(const engine::Color3B& over, const engine::Color3B& under, double alpha) {
    const auto mix = [alpha](uint8_t a, uint8_t b) { return uint8_t(std::lround(a * alpha + b * (1.0 - alpha))); };
    return {mix(over.r, under.r), mix(over.g, under.g), mix(over.b, under.b)};
}

// The contrast a tenth of the pixels behind the letters fall under: a few stray pixels of another colour do not
// decide it, a stretch of background that swallows the text does. Letters with an outline of a pixel or more
// stand on their outline where it contrasts better. A faded label is seen through: its letters and outline
// are blended with each pixel behind them.
double measureContrast(const engine::Image& behind, const Rect& box, const engine::Label& label, float scale) {
    const engine::Color3B tint = label.getDisplayedColor();
    const engine::Color3B fill = tinted(label.getTextColor(), tint);
    const engine::Color3B outline = tinted(label.getEffectColor(), tint);
    const bool outlined = label.getOutlineSize() * scale >= 1.0f;
    const double alpha = label.getDisplayedOpacity() / 255.0 * label.getTextColor().a / 255.0;
    const int x0 = std::max(0, static_cast<int>(box.getMinX())), y0 = std::max(0, static_cast<int>(box.getMinY()));
    const int x1 = std::min(behind.getWidth(), static_cast<int>(std::ceil(box.getMaxX())));
    const int y1 = std::min(behind.getHeight(), static_cast<int>(std::ceil(box.getMaxY())));
    std::vector<double> ratios;
    const int step = std::max(1, static_cast<int>(std::sqrt((x1 - x0) * double(y1 - y0) / 4000.0)));
    for (int y = y0; y < y1; y += step)
        for (int x = x0; x < x1; x += step) {
            const uint32_t p = behind.getPixel(x, y);
            const engine::Color3B pixel(uint8_t(p >> 24), uint8_t(p >> 16), uint8_t(p >> 8));
            const engine::Color3B seen = blend(fill, pixel, alpha);
            double ratio = ComfortSettings::getContrastRatio(seen, pixel);
            if (outlined) ratio = std::max(ratio, ComfortSettings::getContrastRatio(seen, blend(outline, pixel, alpha)));
            ratios.push_back(ratio);
        }
    if (ratios.empty()) return 0.0;
    std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 10, ratios.end());
    return ratios[ratios.size() / 10];
}

} // namespace

const char* LayoutReport::getKindName(FrameKind kind) {
    switch (kind) {
    case FrameKind::Popup:
        return "popup";
    case FrameKind::Button:
        return "button";
    case FrameKind::Banner:
        return "banner";
    case FrameKind::Screen:
        break;
    }
    return "screen";
}

LayoutReport LayoutReport::capture() {
    LayoutReport report;
    engine::Director* director = engine::Director::getInstance();
    report.screen = director->getFrameSize();
    report.language = me_Language;
    report.safeArea = director->getDesignToFrameTransform().applyToRect(director->getSafeAreaRect());
    report.highContrast = ComfortSettings::isOn(ComfortSwitch::HighContrast);
    report.textScale = ComfortSettings::getTextScale();
    const std::vector<engine::ProbedNode> drawn = engine::SceneProbe::collect(director->getRunningScene());
    engine::Image behind;
    const bool painted = engine::SceneProbe::paintWithoutLabels(director->getRunningScene(), behind);
    const Rect screen(0.0f, 0.0f, report.screen.width, report.screen.height);

    // Only what is drawn after the last cover can be seen.
    size_t first = 0;
    for (size_t i = 0; i < drawn.size(); ++i)
        if (isCover(drawn[i], report.safeArea)) first = i + 1;

    std::unordered_map<const engine::Node*, int> frameOf;
    std::vector<size_t> frameOrder;
    for (size_t i = first; i < drawn.size(); ++i) {
        const engine::ProbedNode& probed = drawn[i];
        FrameKind kind = FrameKind::Screen;
        if (isFrame(probed.node, kind)) {
            const Rect box = engine::SceneProbe::intersect(probed.box, probed.clip);
            if (isEmpty(box) || isEmpty(engine::SceneProbe::intersect(box, screen))) continue;
            frameOf[probed.node] = static_cast<int>(report.frames.size());
            frameOrder.push_back(i);
            report.frames.push_back({box, kind, report.labels.size()});
            if (kind == FrameKind::Popup) {
                const float rim = kPanelRim * std::min(box.size.width, box.size.height);
                report.obstacles.push_back({box, insetBy(box, rim), "edge"});
            }
            continue;
        }
        if (const char* obstacle = obstacleKind(probed.node)) {
            const Rect box = engine::SceneProbe::intersect(obstacleBox(probed), probed.clip);
            if (!isEmpty(box)) report.obstacles.push_back({box, box, obstacle});
            continue;
        }
        auto* label = dynamic_cast<engine::Label*>(probed.node);
        if (!label || label->getString().empty()) continue;
        const Rect ink = label->getInkRect();
        if (isEmpty(ink)) continue;
        const Rect box = engine::SceneProbe::intersect(engine::SceneProbe::toFrame(probed, ink), probed.clip);
        if (isEmpty(box) || isEmpty(engine::SceneProbe::intersect(box, screen))) continue;
        // A label squeezed one way reads at its smaller scale.
        const engine::AffineTransform& t = probed.nodeToFrame;
        const float onScreen = std::min(std::hypot(t.a, t.b), std::hypot(t.c, t.d));
        Entry entry{label->getString(), box, -1, label->getFontSize() * onScreen, label->getMissingCharacters()};
        entry.cutWord = label->cutsAWord();
        if (painted) entry.contrast = measureContrast(behind, box, *label, onScreen);
        if (label->getName() == kLatinByDesignName) report.latinByDesign.push_back(label->getString());
        // Its own button or panel when it hangs under one and stands on it (a caption under a switch stands on
        // the panel around both); else the frame drawn last beneath its middle.
        const engine::Vec2 middle(box.getMidX(), box.getMidY());
        for (const engine::Node* up = label->getParent(); up && entry.frame < 0; up = up->getParent()) {
            const auto found = frameOf.find(up);
            if (found != frameOf.end() && report.frames[size_t(found->second)].box.containsPoint(middle))
                entry.frame = found->second;
        }
        for (size_t k = report.frames.size(); k-- > 0 && entry.frame < 0;)
            if (report.frames[k].box.containsPoint(middle)) entry.frame = static_cast<int>(k);
        report.labels.push_back(std::move(entry));
    }
    return report;
}

namespace {

template <typename Writer> void writeRect(Writer& writer, const Rect& r) {
    writer.StartArray();
    writer.Double(r.origin.x);
    writer.Double(r.origin.y);
    writer.Double(r.size.width);
    writer.Double(r.size.height);
    writer.EndArray();
}

} // namespace

std::string LayoutReport::toJson() const {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.SetMaxDecimalPlaces(1);
    writer.StartObject();
    writer.Key("screen");
    writer.StartArray();
    writer.Double(screen.width);
    writer.Double(screen.height);
    writer.EndArray();
    writer.Key("language");
    writer.String(language.c_str());
    writer.Key("safeArea");
    writeRect(writer, safeArea);
    writer.Key("labels");
    writer.StartArray();
    for (const Entry& entry : labels) {
        writer.StartObject();
        writer.Key("text");
        writer.String(entry.text.c_str(), static_cast<rapidjson::SizeType>(entry.text.size()));
        writer.Key("box");
        writeRect(writer, entry.box);
        writer.Key("frame");
        if (entry.frame < 0) writer.Null();
        else writeRect(writer, frames[static_cast<size_t>(entry.frame)].box);
        writer.Key("frameKind");
        writer.String(getKindName(entry.frame < 0 ? FrameKind::Screen : frames[static_cast<size_t>(entry.frame)].kind));
        writer.Key("fontSize");
        writer.Double(entry.fontSize);
        writer.Key("notdef");
        writer.String(entry.notdef.c_str(), static_cast<rapidjson::SizeType>(entry.notdef.size()));
        writer.Key("cutWord");
        writer.Bool(entry.cutWord);
        writer.Key("contrast");
        if (entry.contrast > 0.0) writer.Double(entry.contrast);
        else writer.Null();
        writer.EndObject();
    }
    writer.EndArray();
    writer.Key("frames");
    writer.StartArray();
    for (const Frame& frame : frames) {
        writer.StartObject();
        writer.Key("box");
        writeRect(writer, frame.box);
        writer.Key("kind");
        writer.String(getKindName(frame.kind));
        writer.Key("labelsBefore");
        writer.Uint64(frame.labelsBefore);
        writer.EndObject();
    }
    writer.EndArray();
    writer.Key("obstacles");
    writer.StartArray();
    for (const Obstacle& obstacle : obstacles) {
        writer.StartObject();
        writer.Key("box");
        writeRect(writer, obstacle.box);
        writer.Key("inner");
        writeRect(writer, obstacle.inner);
        writer.Key("kind");
        writer.String(obstacle.kind);
        writer.EndObject();
    }
    writer.EndArray();
    writer.Key("highContrast");
    writer.Bool(highContrast);
    writer.Key("textScale");
    writer.Double(textScale);
    writer.Key("latinByDesign");
    writer.StartArray();
    for (const std::string& text : latinByDesign)
        writer.String(text.c_str(), static_cast<rapidjson::SizeType>(text.size()));
    writer.EndArray();
    writer.EndObject();
    return {buffer.GetString(), buffer.GetSize()};
}

bool LayoutReport::write(const std::string& path) {
    const std::string json = capture().toJson() + "\n";
    return engine::AtomicFile::write(path, json.data(), json.size());
}
