/*
 * Tests text entry in an input field: which characters are accepted, how deletion works, and when
 * changes and finished edits are reported. The fixture wires a field to a child label and records
 * both events in lists, so tests can check the number and order of reports as well as the text.
 * Focus is shared by all fields through a static accessor, so focusing one field affects another.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Scene.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "support/FreshEngineWorld.h"

using namespace orbit;

namespace {

class InputFields : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* go = scene.CreateGameObject("AngleInput");
        field = go->AddComponent<InputField>();
        label = scene.CreateGameObject("Text", go)->AddComponent<Text>();
        field->textComponent = label;
        field->placeholder = "angle";
        field->onValueChanged.AddListener([this](const std::string& t) { changes.push_back(t); });
        field->onEndEdit.AddListener([this](const std::string& t) { ends.push_back(t); });
    }
    FreshEngineWorld world;
    Scene scene;
    InputField* field = nullptr;
    Text* label = nullptr;
    std::vector<std::string> changes, ends;
};

TEST_F(InputFields, TypingRespectsTheContentTypeAndLimit) {
    struct Case {
        InputContentType type;
        int limit;
        const char* typed;
        const char* result;
    };
    // A limit of 0 means no limit. Integer input keeps the leading minus but drops the later one,
    // the letter and the point; decimal input drops only the second point and keeps the digit
    // after it. The "\xFF" literal is split because a hex escape would otherwise take the
    // following b as another digit.
    const Case cases[] = {
        {InputContentType::Standard, 0, "Hello\n", "Hello"},
        {InputContentType::Standard, 3, "abcdef", "abc"},
        {InputContentType::Standard, 2, "\xC3\xA9\xC3\xA9\xC3\xA9",
         "\xC3\xA9\xC3\xA9"}, // characters, not bytes
        {InputContentType::Standard, 0,
         "a\xFF"
         "b",
         "ab"}, // invalid UTF-8 dropped
        {InputContentType::IntegerNumber, 0, "-12a-3.5", "-1235"},
        {InputContentType::DecimalNumber, 0, "0.7.5", "0.75"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Cleared first so that text from the previous case does not count towards the new limit
        // or filter.
        field->SetText("");
        field->contentType = c.type;
        field->characterLimit = c.limit;
        field->AppendText(c.typed);
        EXPECT_EQ(c.result, field->text());
    }
}

TEST_F(InputFields, BackspaceRemovesAWholeCharacterAndEveryChangeIsReported) {
    // The euro sign is three bytes, but one Backspace must remove them together. The whole append
    // counts as a single change, so the list starts with the full string.
    field->AppendText("a\xE2\x82\xAC"); // a and the euro sign
    field->Backspace();
    EXPECT_EQ("a", field->text());
    field->Backspace();
    field->Backspace(); // nothing left: no change, no report
    EXPECT_EQ((std::vector<std::string>{"a\xE2\x82\xAC", "a", ""}), changes);
    EXPECT_EQ("angle", label->text); // empty shows the placeholder
}

TEST_F(InputFields, OneFieldIsFocusedAtATimeAndSubmitEndsTheEdit) {
    // This field has no listeners, so the list of ended edits holds reports from the first field
    // only.
    auto* other = scene.CreateGameObject("ScaleInput")->AddComponent<InputField>();
    field->Focus();
    EXPECT_EQ(field, InputField::focused());
    field->AppendText("30");
    other->Focus(); // focus moving away ends the first edit
    EXPECT_EQ(other, InputField::focused());
    EXPECT_EQ(std::vector<std::string>{"30"}, ends);
    field->Focus();
    // Nothing was typed since refocusing, yet submitting still reports the existing "30", which
    // gives the second entry.
    field->Submit();
    EXPECT_EQ(nullptr, InputField::focused());
    EXPECT_EQ((std::vector<std::string>{"30", "30"}), ends);

    field->Focus();
    field->gameObject().SetActive(false); // hidden: no keys, and nothing confirmed
    EXPECT_EQ(nullptr, InputField::focused());
    EXPECT_EQ(2u, ends.size());
}

} // namespace
