// The controls window as a player meets it: from the settings window, a binding pressed waits
// for the next key, Escape gives up without closing anything, and a reset puts the defaults back.
#include "desktop_fixture.h"
#include "engine/input/actions.h"
#include "engine/ui/text.h"
#include "game/ui/windows/CanvasBindings.h"

namespace {

using namespace dwtest;
using duskwell::BindingRow;
using duskwell::CanvasBindings;

// The helpers look everything up in the live scene on each call and keep no pointers between
// calls, so they still work after a window has been closed or the scene rebuilt.
class Rebinding : public DesktopPlay {
 protected:
  // Returns nullptr when no row carries the action. KeyText and ClickKeySlot dereference the
  // result unchecked, so the first test asserts that the jump row exists before using them.
  BindingRow* Row(const std::string& action) {
    for (BindingRow* row : Scene().FindObjectsOfType<BindingRow>())
      if (row->_Action == action) return row;
    return nullptr;
  }
  std::string KeyText(const std::string& action) { return Row(action)->_KeyText->GetText(); }
  // The text at `path` under the window's object ("Panel/Title").
  static std::string Label(const dw::Component& window, std::string_view path) {
    // A missing object or a missing text component gives a marker holding the path instead of a
    // crash. The language test also looks for that marker's opening words.
    const dw::Transform* t = window.GetTransform().Find(path);
    const dw::Text* text = t ? t->Object().GetComponent<dw::Text>() : nullptr;
    return text ? text->GetText() : "<no text at " + std::string(path) + ">";
  }
  void ClickKeySlot(const std::string& action) { ClickOn(&Row(action)->_KeyText->Object()); }
};

TEST_F(Rebinding, AKeyPressedWhileWaitingBecomesTheBinding) {
  Start("Game");
  Run(2.0f);
  Key("escape");
  ASSERT_NE(Scene().FindObjectOfType<CanvasSetup>(), nullptr);
  ClickButton("_Controls");
  auto* window = Scene().FindObjectOfType<CanvasBindings>();
  ASSERT_NE(window, nullptr);
  ASSERT_NE(Row("jump"), nullptr);
  EXPECT_EQ(KeyText("jump"), "Space");

  ClickKeySlot("jump");
  EXPECT_TRUE(window->Waiting());
  EXPECT_EQ(KeyText("jump"), "...");
  // While a row waits, Escape only ends the wait: both windows stay open and the binding list is
  // untouched.
  Key("escape");
  EXPECT_FALSE(window->Waiting()) << "Escape gives up";
  EXPECT_NE(Scene().FindObjectOfType<CanvasBindings>(), nullptr) << "and closes no window";
  EXPECT_EQ(dw::Actions::Bindings("jump"), (std::vector<std::string>{"key:space", "pad:a"}));

  ClickKeySlot("jump");
  Key("j");
  EXPECT_FALSE(window->Waiting());
  // Only the keyboard entry is replaced. The gamepad entry keeps its place behind it, so
  // key:space, pad:a becomes key:j, pad:a.
  EXPECT_EQ(dw::Actions::Bindings("jump"), (std::vector<std::string>{"key:j", "pad:a"}));
  EXPECT_EQ(KeyText("jump"), "J");

  ClickButton("_ResetDefaults");
  EXPECT_EQ(KeyText("jump"), "Space");
  EXPECT_EQ(dw::Actions::Bindings("jump"), (std::vector<std::string>{"key:space", "pad:a"}));

  // No row is waiting now, so the same key that gave up a binding earlier closes the window.
  Key("escape");
  EXPECT_EQ(Scene().FindObjectOfType<CanvasBindings>(), nullptr) << "Escape closes the controls window";
  EXPECT_NE(Scene().FindObjectOfType<CanvasSetup>(), nullptr) << "and only that one";
}

// Every label of the window, its prompts included, comes from the language's table; Arabic
// shapes and orders itself in the text engine like the other windows.
TEST_F(Rebinding, TheWindowSpeaksThePlayersLanguage) {
  struct Case {
    const char* language;
    const char* title;
    const char* jumpRow;
    const char* prompt;
    const char* setTo;  // after J was pressed
    const char* fireKey;
  };
  for (const Case& c : {Case{"English", "Controls", "Jump", "Press a key or mouse button (Escape gives up)", "Set to: J", "Left mouse button"},
                        Case{"Japanese", "操作設定", "ジャンプ", "キーかマウスボタンを押してください（Escでキャンセル）", "割り当て： J", "左クリック"},
                        Case{"Arabic", "التحكم", "القفز", "اضغط مفتاحًا أو زر الفأرة (Escape للإلغاء)", "تم التعيين إلى: J", "زر الفأرة الأيسر"}}) {
    SCOPED_TRACE(c.language);
    // The framework has already run SetUp once, so each pass tears that state down and builds a
    // new one. The framework's own TearDown then matches the last SetUp. The language is set
    // before Start, so the level and its windows are created with it.
    TearDown();
    SetUp();
    StaticS::_Language = c.language;
    Start("Game");
    Run(2.0f);
    Key("escape");
    auto* setup = Scene().FindObjectOfType<CanvasSetup>();
    ASSERT_NE(setup, nullptr);
    EXPECT_EQ(Label(*setup, "Panel/Controls/Label"), c.title);
    ClickButton("_Controls");
    auto* window = Scene().FindObjectOfType<CanvasBindings>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Label(*window, "Panel/Title"), c.title);
    EXPECT_EQ(Label(*Row("jump"), "Name"), c.jumpRow);
    EXPECT_EQ(KeyText("fire"), c.fireKey);
    for (const char* path : {"Panel/Header/Action", "Panel/Header/Keyboard", "Panel/Header/Gamepad", "Panel/Reset/Label",
                             "Panel/Done/Label", "Panel/Rows/RowMoveForward/Name", "Panel/Rows/RowFullscreen/Name"}) {
      const std::string shown = Label(*window, path);
      EXPECT_FALSE(shown.empty() || shown == "empty" || shown.starts_with("<no text")) << path << ": " << shown;
      // The string_view makes this a comparison of text, not of pointers. A lowercase Latin vowel
      // in the other two languages betrays a label left in English. The prompt is compared whole
      // instead, because its Arabic text rightly contains the word Escape.
      if (std::string_view(c.language) != "English") {
        EXPECT_EQ(shown.find_first_of("aeiou"), std::string::npos) << path << ": " << shown;
      }
    }
    ClickKeySlot("jump");
    EXPECT_EQ(Label(*window, "Panel/Prompt"), c.prompt);
    Key("j");
    EXPECT_EQ(Label(*window, "Panel/Prompt"), c.setTo);
  }
}

}  // namespace
