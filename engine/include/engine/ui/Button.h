#pragma once

#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Widget.h"

#include <string>

namespace engine {

/// A pressable picture with an optional title; it can zoom while pressed and shows its pressed/disabled pictures.
class Button : public Widget {
public:
    /// Returns a button of the normal picture (pressed and disabled pictures optional), or null when the normal
    /// picture cannot be loaded.
    static Button* create(const std::string& normalImage, const std::string& selectedImage = "",
                          const std::string& disableImage = "");
    /// Returns a button without pictures (give them with loadTextures).
    static Button* create();

    /// Loads the pictures; returns false when the normal picture cannot be loaded (the others are optional).
    bool loadTextures(const std::string& normal, const std::string& selected, const std::string& disabled = "");
    /// Sets the title text (a label centred on the button, made on first use).
    void setTitleText(const std::string& text);
    /// Returns the title text.
    std::string getTitleText() const;
    /// Sets the title's face or font file.
    void setTitleFontName(const std::string& font);
    /// Sets the title's font size.
    void setTitleFontSize(float size);
    /// Returns the title's font size.
    float getTitleFontSize() const;
    /// Sets the title's colour.
    void setTitleColor(const Color3B& color);
    /// Uses `label` as the title (centred on the button).
    void setTitleLabel(Label* label);
    /// Returns the title label, or null when there is none.
    Label* getTitleRenderer() const { return m_title; }
    /// Makes the button zoom while pressed.
    void setPressedActionEnabled(bool enabled) { m_zoomOnPress = enabled; }
    /// Returns true when the button zooms while pressed.
    bool isPressedActionEnabled() const { return m_zoomOnPress; }
    /// Sets the extra scale while pressed (0.1 = 10 % larger).
    void setZoomScale(float scale) { m_zoomScale = scale; }
    /// Returns the extra scale while pressed.
    float getZoomScale() const { return m_zoomScale; }
    /// Shows the normal (bright) or disabled-looking picture without changing whether it reacts.
    void setBright(bool bright);
    /// Enables or disables the button and shows the matching picture.
    void setEnabled(bool enabled) override;
    /// Returns the picture node shown in the normal state.
    Sprite* getRendererNormal() const { return m_normal; }

protected:
    Button();
    void onPressStateChanged(bool pressed) override;

private:
    void showState(bool pressed);
    Sprite* makePicture(const std::string& file, Sprite* previous);

    Sprite* m_normal = nullptr;
    Sprite* m_pressed = nullptr;
    Sprite* m_disabled = nullptr;
    Label* m_title = nullptr;
    bool m_zoomOnPress = false;
    float m_zoomScale = 0.1f;
    bool m_bright = true;
};

} // namespace engine
