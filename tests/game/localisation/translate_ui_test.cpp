// Scene labels from the tables, the weapon-kind labels, and the registry entries.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "engine/object/scene.h"
#include "engine/object/text_target.h"
#include "engine/reflect/registry.h"
#include "game/core/localisation/TranslateGameItems.h"
#include "game/core/localisation/TranslateUI.h"
#include "game/core/localisation/register.h"
#include "localisation_fixture.h"

namespace duskwell::test {
namespace {

// Stands in for a text on a scene object. It starts as "unset", so a label that wrote nothing can
// be told from one that wrote an empty string or "empty".
class FakeText : public dw::Component, public dw::TextTarget {
 public:
  void SetText(std::string text) override { text_ = std::move(text); }
  [[nodiscard]] const std::string& GetText() const override { return text_; }

 private:
  std::string text_ = "unset";
};

class TranslateUITest : public LocalisationTest {
 protected:
  // The language is set after the base set-up, so German stands when a test body begins, whatever
  // the base did to it.
  void SetUp() override {
    LocalisationTest::SetUp();
    StaticS::_Language = "German";
  }
  dw::Scene scene_{"Labels"};
};

// Resolves no objects or resources, which is enough for setting and checking a plain number field.
class NoObjects : public dw::FieldContext {
 public:
  [[nodiscard]] bool CheckOnly() const override { return false; }
  [[nodiscard]] bool HasObjectId(const std::string&) const override { return false; }
  [[nodiscard]] dw::SceneObject* ResolveObject(const std::string&) override { return nullptr; }
  [[nodiscard]] std::shared_ptr<const void> LoadResource(std::type_index, const std::string&) override {
    return nullptr;
  }
};

// A template because both label types carry _IDTranslate. The id must be in place before
// RunStarts, since the label takes its text there.
template <class Label>
Label* AddLabel(dw::SceneObject& object, int id) {
  auto* label = object.AddComponent<Label>();
  label->_IDTranslate = id;
  return label;
}

// Both tables are filled before the starts run. The button carries two texts, and its one label
// has to fill both of them.
TEST_F(TranslateUITest, LabelsFillEveryTextOnTheirOwnObjectOnly) {
  TranslateTex::_Initialization();
  Translate::_Initialization();
  dw::SceneObject* button = scene_.CreateObject("PlayButton");
  auto* uiText = button->AddComponent<FakeText>();
  auto* meshText = button->AddComponent<FakeText>();
  AddLabel<TranslateUI>(*button, 9);
  dw::SceneObject* line = scene_.CreateObject("Greeting");
  auto* lineText = line->AddComponent<FakeText>();
  AddLabel<TranslateUI2>(*line, 1);
  auto* bystander = scene_.CreateObject("Other")->AddComponent<FakeText>();

  scene_.RunStarts();
  EXPECT_EQ(uiText->GetText(), TranslateTex::_TranslateTex[9]);
  EXPECT_EQ(meshText->GetText(), TranslateTex::_TranslateTex[9]);
  EXPECT_EQ(lineText->GetText(), Translate::_Translate[1]);
  // Compares with the language file as well, so a table wrongly filled but faithfully copied would
  // still fail.
  EXPECT_EQ(lineText->GetText(), LoadStringFile("German")->translate.at(1));
  EXPECT_EQ(bystander->GetText(), "unset");
}

// TranslateUI depends on TranslateTex and TranslateUI2 on Translate. Each half fills only the
// other label's table and expects the text to stay untouched.
TEST_F(TranslateUITest, LabelsWaitForTheirOwnTable) {
  TranslateTex::_Initialization();  // Translate stays unfilled
  dw::SceneObject* object = scene_.CreateObject("Label");
  auto* text = object->AddComponent<FakeText>();
  AddLabel<TranslateUI2>(*object, 1);
  scene_.RunStarts();
  EXPECT_EQ(text->GetText(), "unset");

  // TranslateTex was filled above, so it has to be emptied before the second half can test a label
  // that lacks it.
  ResetLocalisation();
  Translate::_Initialization();  // TranslateTex stays unfilled
  dw::SceneObject* other = scene_.CreateObject("Label2");
  auto* otherText = other->AddComponent<FakeText>();
  AddLabel<TranslateUI>(*other, 0);
  scene_.RunStarts();
  EXPECT_EQ(otherText->GetText(), "unset");
}

// A scene started directly reads the tables before any start-up step has filled them.
TEST_F(TranslateUITest, ReadingAnUnfilledTableFillsItFirst) {
  ASSERT_FALSE(Translate::initialization);
  ASSERT_FALSE(TranslateTex::initialization);
  // The expected texts come from separately built tables, so the static ones are not compared with
  // themselves.
  const std::vector<std::string> tex = BuildStringTable(StringTable::TranslateTex, "German");
  const std::vector<std::string> lines = BuildStringTable(StringTable::Translate, "German");
  // Text(1) meets the unfilled table and causes the fill; Text(38) then reads the table already
  // filled.
  for (int id : {1, 38}) {
    SCOPED_TRACE(id);
    // With the placeholder on both sides the comparison below would pass without proving that a
    // text was loaded.
    ASSERT_NE(tex[static_cast<size_t>(id)], kEmptyString);
    EXPECT_EQ(TranslateTex::Text(id), tex[static_cast<size_t>(id)]);
  }
  EXPECT_EQ(Translate::Text(2), lines[2]);
  EXPECT_NE(Translate::Text(2), kEmptyString);
  EXPECT_TRUE(Translate::initialization);
  EXPECT_TRUE(TranslateTex::initialization);
}

TEST_F(TranslateUITest, LabelIsSetOnceAndKeptAfterARefill) {
  TranslateTex::_Initialization();
  dw::SceneObject* object = scene_.CreateObject("Label");
  auto* text = object->AddComponent<FakeText>();
  AddLabel<TranslateUI>(*object, 26);
  scene_.RunStarts();
  const std::string german = text->GetText();

  StaticS::_Language = "Spanish";
  // With the flag cleared the table counts as unfilled again, so the next call loads the Spanish
  // texts.
  TranslateTex::initialization = false;
  TranslateTex::_Initialization();
  // The label has already started, so this second run must not make it read the table again.
  scene_.RunStarts();
  EXPECT_EQ(text->GetText(), german);
  // Shows that the refill did change entry 26; otherwise the unchanged label above would prove
  // nothing.
  EXPECT_NE(TranslateTex::_TranslateTex[26], german);
}

TEST_F(TranslateUITest, IdOutsideTheTableIsReportedAndLeavesTheText) {
  TranslateTex::_Initialization();
  Translate::_Initialization();
  LogRecorder log;
  // The nearest ids outside the table on either side, as valid ones run from 0 to kStringTableSize
  // - 1. Both labels share one text, so a write by either would show.
  for (int id : {-1, kStringTableSize}) {
    dw::SceneObject* object = scene_.CreateObject("BrokenLabel");
    auto* text = object->AddComponent<FakeText>();
    AddLabel<TranslateUI>(*object, id);
    AddLabel<TranslateUI2>(*object, id);
    scene_.RunStarts();
    EXPECT_EQ(text->GetText(), "unset");
    EXPECT_TRUE(log.AnyErrorContains("BrokenLabel", "TranslateUI._IDTranslate"));
    EXPECT_TRUE(log.AnyErrorContains("BrokenLabel", "TranslateUI2._IDTranslate"));
  }
}

TEST_F(TranslateUITest, UnsetIdsShowEmpty) {
  TranslateTex::_Initialization();
  dw::SceneObject* object = scene_.CreateObject("Label");
  auto* text = object->AddComponent<FakeText>();
  // Id 114 lies inside the table but has no text of its own. The label still writes, so the result
  // is the placeholder and not "unset".
  AddLabel<TranslateUI>(*object, 114);
  scene_.RunStarts();
  EXPECT_EQ(text->GetText(), "empty");
}

TEST_F(TranslateUITest, WeaponTypeLabels) {
  TranslateTex::_Initialization();
  // Each kind has a fixed id in TranslateTex: "smgs", for example, gives entry 54. The loop checks
  // it against the table and against the file.
  const std::pair<const char*, int> known[] = {{"pistols", 51}, {"assaults", 52}, {"shotguns", 53}, {"smgs", 54}};
  for (const auto& [name, id] : known) {
    EXPECT_EQ(TranslateGameItems::_TranslateWeaponType(name), TranslateTex::_TranslateTex[id]) << name;
    EXPECT_EQ(TranslateGameItems::_TranslateWeaponType(name), LoadStringFile("German")->translateTex.at(id)) << name;
  }
  // The name has to match exactly: the singular, a capital letter or an unknown kind gives an
  // empty string and not the placeholder.
  for (const char* other : {"", "pistol", "Pistols", "rifles", "apple"})
    EXPECT_EQ(TranslateGameItems::_TranslateWeaponType(other), "") << other;
}

TEST_F(TranslateUITest, RegisteredComponentsTakeTheirIdFromData) {
  RegisterLocalisationComponents();
  auto& registry = dw::ComponentRegistry::Get();
  for (const char* name : {"Translate", "TranslateTex", "TranslateUI", "TranslateUI2"})
    EXPECT_NE(registry.Make(name), nullptr) << name;

  const dw::TypeInfo* ui = registry.Find("TranslateUI");
  ASSERT_NE(ui, nullptr);
  const dw::FieldInfo* field = ui->FindField("_IDTranslate");
  ASSERT_NE(field, nullptr);
  auto component = registry.Make("TranslateUI");
  NoObjects ctx;
  // An empty string means success and any other is the error text, so the check below expects a
  // non-empty answer for a word where a number belongs.
  EXPECT_EQ(field->set(*component, nlohmann::json(38), ctx), "");
  EXPECT_EQ(static_cast<TranslateUI&>(*component)._IDTranslate, 38);
  EXPECT_NE(field->check(nlohmann::json("thirty"), ctx), "");

  const dw::TypeInfo* ui2 = registry.Find("TranslateUI2");
  ASSERT_NE(ui2, nullptr);
  EXPECT_NE(ui2->FindField("_IDTranslate"), nullptr);
}

}  // namespace
}  // namespace duskwell::test
