/*
 * Checks short-lived feedback objects: one-shot sounds, timed effects, screen messages, the speech
 * bubble and the 3D label. Tests create an object through StaticS, a component or a prefab, adjust
 * its fields where needed, then run frames and look at what is left. Where an object may be
 * destroyed, a dw::Handle is taken first, because it turns false with the object while the raw
 * pointer must not be used any more. Some timers keep counting under StaticS::_GamePause, and the
 * one in DestroyObject waits.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/resources/instantiate.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/world_text.h"
#include "game/core/PrefabS.h"
#include "game/ui/messages/GiftWindows.h"
#include "game/ui/messages/Message.h"
#include "game/ui/messages/Message3D.h"
#include "game/ui/messages/OneShotTimers.h"
#include "player_fixture.h"

namespace {

using dw::Vec3;
using duskwell::Message3DV2;
using duskwell::StaticS;

// As the expected strings show, text with spaces is split at each space and grouped by pieces
// divided by lines, rounded up: five words in two lines give groups of three and two. A space
// follows a piece except where a break replaces it, so the last piece keeps one. Text without a
// space ignores the line count and is cut once at half its characters, rounded down: hello becomes
// he and llo, and a single a leaves the first line empty.
TEST(ReplaceSpacesWithNewlines, WrapsIntoGroupsAndCutsASingleWord) {
  struct Case {
    std::string text;
    int lines;
    std::string expected;
  };
  const Case cases[] = {
      {"hello", 2, "he\nllo"},
      {"a", 3, "\na"},
      {"", 2, "\n"},
      {"a b c d e", 2, "a b c\nd e "},
      {"a b c d e", 3, "a b\nc d\ne "},
      {"one two", 2, "one\ntwo "},
      {"one two", 3, "one\ntwo "},
      {"a  b", 2, "a \nb "},          // empty pieces are kept: "a", "", "b"
      {"a b c d", 1, "a b c d "},     // one line: no break at all
      {"x y z ", 2, "x y\nz  "},      // trailing space makes a last empty piece
      // One word is halved by characters: a cut by bytes would split a UTF-8 sequence.
      {"你好世界啊", 2, "你好\n世界啊"},
      {"ようこそ", 3, "よう\nこそ"},
      {"aé", 2, "a\né"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " / " + std::to_string(c.lines));
    EXPECT_EQ(Message3DV2::ReplaceSpacesWithNewlines(c.text, c.lines), c.expected);
  }
}

class MessagesTest : public dwtest::PlayerScene {};

TEST_F(MessagesTest, OneShotSoundIsDroppedPastFifteenMetresUnlessTheCheckIsOff) {
  Floor();
  Player();
  Run(0.1f);
  const Vec3 ear = Feet();
  struct Case {
    float distance;
    bool kept;
  };
  // The limit is inclusive: 15.0 stays and 15.01 goes.
  for (const Case& c : {Case{15.0f, true}, Case{15.01f, false}, Case{3, true}}) {
    SCOPED_TRACE(c.distance);
    const Vec3 at = ear + Vec3(c.distance, 0, 0);
    const dw::Quat none(1, 0, 0, 0);
    dw::SceneObject* sound = dw::Instantiate(duskwell::PrefabS::Load("Sounds/Standart/click"), scene,
                                             dw::Placement{nullptr, false, &at, &none});
    ASSERT_NE(sound, nullptr);
    auto* source = sound->GetComponent<dw::AudioSource>();
    ASSERT_NE(source, nullptr);
    // A dropped sound is inactive right after Instantiate but still exists, so its fields can be
    // read here. The object is gone after the next frame, and from then on the handle has to
    // answer, not the pointer.
    dw::Handle<dw::SceneObject> alive(sound);
    EXPECT_EQ(sound->ActiveSelf(), c.kept);
    EXPECT_EQ(source->IsPlaying(), c.kept) << "a dropped sound never starts";
    Frame();
    EXPECT_EQ(static_cast<bool>(alive), c.kept);
  }
  // The kick keeps its sound at any distance, and the sound still ends after its time.
  dw::SceneObject* model = scene.CreateObject("FarModel");
  // 40 m is well past the 15 m limit, so the sound survives because its distance check is off.
  model->GetTransform().SetPosition(ear + Vec3(40, 0, 0));
  auto* sounds = model->AddComponent<duskwell::ModelSounds>();
  sounds->_Kick();
  dw::SceneObject* punch = scene.Find("punch");
  ASSERT_NE(punch, nullptr);
  dw::Handle<dw::SceneObject> kept(punch);
  EXPECT_FALSE(punch->GetComponent<duskwell::sound3D>()->_CheckDistanceToPlayer);
  StaticS::_GamePause = true;  // one-shot sounds count down while paused too
  Run(3.2f);
  EXPECT_FALSE(kept);
}

TEST_F(MessagesTest, DestroyObjectWaitsWhilePaused) {
  dw::SceneObject* o = scene.CreateObject("Effect");
  o->AddComponent<duskwell::DestroyObject>()->_TimeLeft = 0.5f;
  dw::Handle<dw::SceneObject> effect(o);
  StaticS::_GamePause = true;
  Run(1.0f);
  ASSERT_TRUE(effect);
  EXPECT_NEAR(o->GetComponent<duskwell::DestroyObject>()->_TimeLeft, 0.5f, 1e-6f);
  StaticS::_GamePause = false;
  // The paused second must not have counted: 0.45 s leaves 0.05 s of the 0.5, and the next 0.1 s
  // uses it up.
  Run(0.45f);
  EXPECT_TRUE(effect);
  Run(0.1f);
  EXPECT_FALSE(effect);
}

TEST_F(MessagesTest, MessageShowsItsTextAndLeavesSmoothlyOrAtOnce) {
  Frame();
  for (bool smooth : {true, false}) {
    SCOPED_TRACE(smooth);
    dw::SceneObject* root = StaticS::_Message("Found a key", 0.5f, "");
    ASSERT_NE(root, nullptr);
    auto* message = root->GetComponentInChildren<duskwell::Message>();
    ASSERT_NE(message, nullptr);
    ASSERT_TRUE(message->_textTmp);
    EXPECT_EQ(message->_textTmp->GetText(), "Found a key");
    EXPECT_FLOAT_EQ(message->_TimeLeft, 0.5f);
    message->_SmoothDestroy = smooth;
    dw::Handle<dw::SceneObject> alive(root);
    auto* rect = message->Object().GetComponent<dw::RectTransform>();
    const float y = rect->anchoredPosition.y;
    StaticS::_GamePause = true;  // messages count time while paused
    // This is 32 frames, or 0.533 s, just past the 0.5 s lifetime. The smooth exit must still be
    // running after 30 more frames and be over after another 33, so it ends between about 0.53 and
    // 1.08 s past the expiry.
    Run(0.52f);
    if (!smooth) {
      EXPECT_FALSE(alive) << "gone in the frame its time ran out";
      continue;
    }
    ASSERT_TRUE(alive);
    Run(0.5f);
    ASSERT_TRUE(alive);
    EXPECT_GT(rect->anchoredPosition.y, y + 100) << "floats up while leaving";
    Run(0.55f);
    EXPECT_FALSE(alive);
    StaticS::_GamePause = false;
  }
}

TEST_F(MessagesTest, SpeechBubbleShowsTheTextItsCreatorSetsAfterInstantiation) {
  Frame();
  dw::SceneObject* bubble = dw::Instantiate(duskwell::PrefabS::Load("UI3D/Message3DV2"), scene);
  ASSERT_NE(bubble, nullptr);
  auto* v2 = bubble->GetComponent<Message3DV2>();
  ASSERT_NE(v2, nullptr);
  v2->_text = "Welcome";
  Run(0.1f);
  auto* mesh = bubble->GetComponentInChildren<dw::TextMesh>();
  ASSERT_NE(mesh, nullptr);
  std::string shown = mesh->GetText();
  // Wrapping can add breaks and spaces, as in Wel, newline, come, so both are removed before
  // comparing.
  std::erase(shown, '\n');
  std::erase(shown, ' ');
  EXPECT_EQ(shown, "Welcome");
  v2->_text = "Goodbye";
  Run(0.1f);
  shown = mesh->GetText();
  std::erase(shown, '\n');
  std::erase(shown, ' ');
  EXPECT_EQ(shown, "Goodbye") << "a later change shows too";
}

// Without an icon the icon image is not drawn at all (it would be a white square), in both
// message windows; with one it shows the picture.
TEST_F(MessagesTest, IconImageIsDrawnOnlyWithAnIcon) {
  Frame();
  struct Case {
    const char* window;
    const char* icon;
    bool drawn;
  };
  // The case with the none path yields no sprite, so a non-empty icon string alone must not switch
  // the image on.
  for (const Case& c : {Case{"Message", "", false}, Case{"Message", "Textures/Items/bread", true},
                        Case{"Message", "Textures/Items/none", false}, Case{"CanvasMessageReward", "", false},
                        Case{"CanvasMessageReward", "Textures/Items/bread", true}}) {
    SCOPED_TRACE(std::string(c.window) + " icon '" + c.icon + "'");
    dw::Image* icon = nullptr;
    if (std::string(c.window) == "Message") {
      dw::SceneObject* root = StaticS::_Message("Night has fallen!", 1, c.icon);
      ASSERT_NE(root, nullptr);
      icon = root->GetComponentInChildren<duskwell::Message>()->_Ico.Get();
    } else {
      dw::SceneObject* root = StaticS::_MessageGiftReward("A gift", c.icon);
      ASSERT_NE(root, nullptr);
      icon = root->GetComponentInChildren<duskwell::CanvasMessageReward>()->_Ico.Get();
    }
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->IsActiveAndEnabled(), c.drawn);
    EXPECT_EQ(icon->sprite != nullptr, c.drawn);
  }
}

TEST_F(MessagesTest, Label3DSitsUnderItsParentTurnsAwayFromTheFollowedObjectAndExpires) {
  Frame();
  dw::SceneObject* holder = scene.CreateObject("Holder");
  holder->GetTransform().SetPosition({5, 0, 5});
  dw::SceneObject* eye = scene.CreateObject("Eye");
  // The eye is five metres above the label, so a label that tilted with the view would fail. From
  // eye to label is (0, -5, 5); with the height dropped that is (0, 0, 5), a forward of +Z.
  eye->GetTransform().SetPosition({5, 7, 0});
  dw::SceneObject* label = StaticS::_Message3D(eye, &holder->GetTransform(), {0, 2, 0}, "Hello", 1.0f);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->GetTransform().Parent(), &holder->GetTransform());
  EXPECT_NEAR(glm::distance(label->GetTransform().Position(), Vec3(5, 2, 5)), 0, 1e-5f);
  auto* text = label->GetComponentInChildren<dw::Text3D>();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->GetText(), "Hello");
  dw::Handle<dw::SceneObject> alive(label);
  Run(0.5f);
  // The readable side (+Z looking from the eye) faces it: forward points away from it, level.
  EXPECT_NEAR(label->GetTransform().Forward().z, 1, 1e-3f);
  EXPECT_NEAR(label->GetTransform().Forward().y, 0, 1e-4f);
  // Together with the half second above this makes 1.05 s, past the 1.0 s lifetime.
  Run(0.55f);
  EXPECT_FALSE(alive);
}

}  // namespace
