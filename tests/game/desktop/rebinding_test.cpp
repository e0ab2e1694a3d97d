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

class Rebinding : public DesktopPlay {
 protected:
  BindingRow* Row(const std::string& action) {
    for (BindingRow* row : Scene().FindObjectsOfType<BindingRow>())
      if (row->_Action == action) return row;
    return nullptr;
  }
  std::string KeyText(const std::string& action) { return Row(action)->_KeyText->GetText(); }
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
  Key("escape");
  EXPECT_FALSE(window->Waiting()) << "Escape gives up";
  EXPECT_NE(Scene().FindObjectOfType<CanvasBindings>(), nullptr) << "and closes no window";
  EXPECT_EQ(dw::Actions::Bindings("jump"), (std::vector<std::string>{"key:space", "pad:a"}));

  ClickKeySlot("jump");
  Key("j");
  EXPECT_FALSE(window->Waiting());
  EXPECT_EQ(dw::Actions::Bindings("jump"), (std::vector<std::string>{"key:j", "pad:a"}));
  EXPECT_EQ(KeyText("jump"), "J");

  ClickButton("_ResetDefaults");
  EXPECT_EQ(KeyText("jump"), "Space");
  EXPECT_EQ(dw::Actions::Bindings("jump"), (std::vector<std::string>{"key:space", "pad:a"}));

  Key("escape");
  EXPECT_EQ(Scene().FindObjectOfType<CanvasBindings>(), nullptr) << "Escape closes the controls window";
  EXPECT_NE(Scene().FindObjectOfType<CanvasSetup>(), nullptr) << "and only that one";
}

}  // namespace
