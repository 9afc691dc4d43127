#include "UiFixture.h"

#include "engine/events/KeyCode.h"
#include "engine/platform/TextInput.h"
#include "engine/ui/EditBox.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
struct Recorder : EditBoxDelegate {
    std::vector<std::string> calls;
    void editBoxEditingDidBegin(EditBox*) override { calls.push_back("begin"); }
    void editBoxTextChanged(EditBox*, const std::string& text) override { calls.push_back("changed:" + text); }
    void editBoxReturn(EditBox*) override { calls.push_back("return"); }
    void editBoxEditingDidEnd(EditBox*) override { calls.push_back("end"); }
};

class EditBoxTest : public engine::testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        m_box = EditBox::create(Size(200, 40), "box.png");
        ASSERT_NE(m_box, nullptr);
        m_box->setPosition(200, 200);
        m_box->setPlaceHolder("Enter Words Here");
        m_box->setFont("arial", 30);
        m_box->setReturnType(EditBox::KeyboardReturnType::DONE);
        m_box->setDelegate(&m_recorder);
        scene->addChild(m_box);
        frames(1);
    }
    void key(KeyCode code) {
        director->injectKey(code, true);
        director->injectKey(code, false);
        frames(1);
    }
    EditBox* m_box = nullptr;
    Recorder m_recorder;
};
} // namespace

TEST_F(EditBoxTest, TypingBackspaceAndDoneReachTheDelegateInOrder) {
    EXPECT_EQ(m_box->getDisplayLabel()->getString(), "Enter Words Here");
    EXPECT_FALSE(TextInput::getInstance().insertText("ignored")); // nobody has the focus yet
    tap(Vec2(200, 200));
    ASSERT_TRUE(m_box->isEditing());
    TextInput::getInstance().insertText("ab");
    key(KeyCode::Backspace);
    TextInput::getInstance().insertText("नम\n");
    key(KeyCode::Backspace); // removes one code point, not a byte
    key(KeyCode::Enter);
    EXPECT_FALSE(m_box->isEditing());
    EXPECT_EQ(m_box->getText(), "aन");
    EXPECT_EQ(m_box->getDisplayLabel()->getString(), "aन");
    const std::vector<std::string> expected = {"begin",      "changed:ab", "changed:a", "changed:aनम",
                                               "changed:aन", "end",        "return"};
    EXPECT_EQ(m_recorder.calls, expected);
}

TEST_F(EditBoxTest, TapElsewhereEndsEditingAndLengthIsCapped) {
    m_box->setMaxLength(3);
    tap(Vec2(200, 200));
    TextInput::getInstance().insertText("abcdef");
    EXPECT_EQ(m_box->getText(), "abc");
    tap(Vec2(20, 20));
    EXPECT_FALSE(m_box->isEditing());
    EXPECT_EQ(m_recorder.calls.back(), "end");
    key(KeyCode::Backspace); // no focus: the text stays
    EXPECT_EQ(m_box->getText(), "abc");
}

TEST_F(EditBoxTest, RemovingTheBoxWhileEditingDropsTheFocus) {
    tap(Vec2(200, 200));
    m_box->removeFromParent();
    frames(1);
    EXPECT_EQ(TextInput::getInstance().focused(), nullptr);
    EXPECT_FALSE(TextInput::getInstance().insertText("x"));
}

// A host's own input (the page's, over the field on a phone) hands over its whole text after each change.
TEST_F(EditBoxTest, ReplacedTextKeepsTheFieldsLimitsAndTypesOnlyWhatChanged) {
    const struct {
        const char* from;
        const char* to;
        int maxLength;
        const char* expected;
        size_t changes; // delegate calls: one per backspace, one for the typed rest
    } cases[] = {
        {"", "ann", -1, "ann", 1},
        {"ann", "anna", -1, "anna", 1},
        {"ann", "amn", -1, "amn", 3},
        {"नम", "नमस्ते", -1, "नमस्ते", 1},
        {"नमस", "नम", -1, "नम", 1},
        {"ab", "abcdefgh", 4, "abcd", 1},
        {"", "a\nb", -1, "ab", 1},
        {"same", "same", -1, "same", 0},
    };
    for (const auto& c : cases) {
        m_box->setMaxLength(-1);
        m_box->setText(c.from);
        m_box->setMaxLength(c.maxLength);
        m_box->openKeyboard();
        m_recorder.calls.clear();
        EXPECT_TRUE(TextInput::getInstance().replaceText(c.to)) << c.to;
        EXPECT_EQ(m_box->getText(), c.expected) << c.from << " -> " << c.to;
        EXPECT_EQ(m_recorder.calls.size(), c.changes) << c.from << " -> " << c.to;
        m_box->closeKeyboard();
    }
    EXPECT_FALSE(TextInput::getInstance().replaceText("nobody has the focus"));
}

TEST_F(EditBoxTest, TheHostSeesWhereTheFieldIsAndCanDismissIt) {
    m_box->setMasked(true);
    tap(Vec2(200, 200));
    TextInputTarget* target = TextInput::getInstance().focused();
    ASSERT_EQ(target, m_box);
    const Rect rect = target->getInputRect();
    EXPECT_FLOAT_EQ(rect.size.width, 200.0f);
    EXPECT_FLOAT_EQ(rect.size.height, 40.0f);
    EXPECT_TRUE(rect.containsPoint(Vec2(200, 200)));
    EXPECT_TRUE(target->isInputMasked());
    m_recorder.calls.clear();
    TextInput::getInstance().dismiss();
    EXPECT_FALSE(m_box->isEditing());
    EXPECT_EQ(TextInput::getInstance().focused(), nullptr);
    EXPECT_EQ(m_recorder.calls, std::vector<std::string>{"end"});
}
