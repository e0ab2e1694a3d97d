/*
 * Makes the player's components known to the registry by name, with the fields a template may set
 * and the operations that can be called by name. What is left out, such as the controller's yaw
 * and pitch, stays internal to the code. The same call installs the player hooks, so neither needs
 * a separate step.
 */
#include "game/player/register.h"

#include "engine/animation/animator.h"
#include "engine/audio/audio_listener.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/colliders.h"
#include "engine/reflect/registry.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/graphic.h"
#include "engine/ui/joystick.h"
#include "game/player/CanvasControll.h"
#include "game/player/FPSController.h"
#include "game/player/InteractionPrompt.h"
#include "game/player/MainCameraCollider.h"
#include "game/player/MySkin.h"
#include "game/player/PlayerCompanions.h"
#include "game/player/PlayerParts.h"
#include "game/player/hooks.h"

namespace duskwell {

void RegisterPlayerComponents() {
  InstallPlayerHooks();
  auto& r = dw::ComponentRegistry::Get();
  // The strings are what templates refer to. Renaming a C++ member means changing only the
  // pointer; changing a string cuts off the templates that use it.
  r.Register<FPSController>("FPSController")
      .Field("_pointWeapon", &FPSController::_pointWeapon)
      .Field("_cameraR", &FPSController::_cameraR)
      .Field("_cameraFX", &FPSController::_cameraFX)
      .Field("_Model", &FPSController::_Model)
      .Field("_PlayerUpgrades", &FPSController::_PlayerUpgrades)
      .Field("_valueWeapon", &FPSController::_valueWeapon)
      .Field("_valueTool", &FPSController::_valueTool)
      .Field("_AudioListener", &FPSController::_AudioListener)
      .Field("_Looking", &FPSController::_Looking)
      .Field("gravity", &FPSController::gravity)
      .Operation("_SetSpawn", &FPSController::_SetSpawn)
      .Operation("_ResetControllMove", &FPSController::_ResetControllMove);
  // Mostly fallback values: Reload overwrites all five when the worn skin has data. The boost is
  // not listed, as it exists only while playing.
  r.Register<PlayerUpgrades>("PlayerUpgrades")
      .Field("_Power", &PlayerUpgrades::_Power)
      .Field("_Jump", &PlayerUpgrades::_Jump)
      .Field("_Lifes", &PlayerUpgrades::_Lifes)
      .Field("_Speed", &PlayerUpgrades::_Speed)
      .Field("_CoolDown", &PlayerUpgrades::_CoolDown);
  r.Register<valueTool>("valueTool").Field("_name", &valueTool::_name);
  // The current magazine count and the open shooting panel are left out, being state of play; they
  // begin at 0 and empty.
  r.Register<valueWeapon>("valueWeapon")
      .Field("_magazinCount", &valueWeapon::_magazinCount)
      .Field("_speedShoot", &valueWeapon::_speedShoot)
      .Field("_timeReload", &valueWeapon::_timeReload)
      .Field("_typeAmmo", &valueWeapon::_typeAmmo)
      .Field("_Damage", &valueWeapon::_Damage)
      .Field("_weapon", &valueWeapon::_weapon);
  // Has no fields, since the marker only shows where the player is to be placed.
  r.Register<SpawnPlayer>("SpawnPlayer");
  // SkinData::Find compares with this exact name and fills its object through these fields, so a
  // new statistic must be listed here as well or it keeps its default in every skin.
  r.Register<SkinData>("SkinData")
      .Field("nameSkin", &SkinData::nameSkin)
      .Field("description", &SkinData::description)
      .Field("lifes", &SkinData::lifes)
      .Field("speed", &SkinData::speed)
      .Field("power", &SkinData::power)
      .Field("coolDown", &SkinData::coolDown)
      .Field("jumpHeight", &SkinData::jumpHeight)
      .Field("moneyToUnlock", &SkinData::moneyToUnlock)
      .Field("stateUnlock", &SkinData::stateUnlock);
  // The skin paths are static and come from the save, so a template sets only the renderer and the
  // material for the hidden head.
  r.Register<MySkin>("MySkin")
      .Field("_SkinnedMeshRenderer", &MySkin::_SkinnedMeshRenderer)
      .Field("_hideHead", &MySkin::_hideHead);
  // A button calling _Click passes the same pause check and repeat guard as the jump key.
  r.Register<ButtobJump>("ButtobJump").Operation("_Click", &ButtobJump::_Click);
  r.Register<LadderController>("LadderController");
  r.Register<ModelSounds>("ModelSounds").Operation("_Step", &ModelSounds::_Step).Operation("_Kick", &ModelSounds::_Kick);
  // The template's _Camera3Dvalue counts on mobile only; on other devices Start sets it to false.
  r.Register<MainCameraCollider>("MainCameraCollider")
      .Field("_Camera", &MainCameraCollider::_Camera)
      .Field("_SphereCollider", &MainCameraCollider::_SphereCollider)
      .Field("_Camera3Dvalue", &MainCameraCollider::_Camera3Dvalue)
      .Operation("_SetCameraFirstLock", &MainCameraCollider::_SetCameraFirstLock)
      .Operation("_SetCameraFirstUnlock", &MainCameraCollider::_SetCameraFirstUnlock)
      .Operation("_SetCamera3D", &MainCameraCollider::_SetCamera3D);
  r.Register<InteractionPrompt>("InteractionPrompt")
      .Field("_crosshair", &InteractionPrompt::_crosshair)
      .Field("_prompt", &InteractionPrompt::_prompt);
  // A wrong member pointer here fails to compile, but a misspelt string does not, so check each
  // name against its pointer when adding one.
  r.Register<CanvasControll>("CanvasControll")
      .Field("_buttonJump", &CanvasControll::_buttonJump)
      .Field("_stateJump", &CanvasControll::_stateJump)
      .Field("_imagesMobile", &CanvasControll::_imagesMobile)
      .Field("_helpButtonClick", &CanvasControll::_helpButtonClick)
      .Operation("_Hide", &CanvasControll::_Hide)
      .Operation("_Show", &CanvasControll::_Show)
      .Operation("_HideJump", &CanvasControll::_HideJump)
      .Operation("_ShowJump", &CanvasControll::_ShowJump)
      .Operation("_showCursor", &CanvasControll::_showCursor)
      .Operation("_hideCursor", &CanvasControll::_hideCursor)
      .Operation("_ShowButtonClick", &CanvasControll::_ShowButtonClick)
      .Operation("_HideButtonClick", &CanvasControll::_HideButtonClick)
      .Operation("_BlockClick3DWorld", &CanvasControll::_BlockClick3DWorld);
  r.Register<LookJoystick>("LookJoystick")
      .Field("background", &LookJoystick::background)
      .Field("handle", &LookJoystick::handle)
      .Field("handleRange", &LookJoystick::handleRange)
      .Field("deadZone", &LookJoystick::deadZone);
}

}  // namespace duskwell
