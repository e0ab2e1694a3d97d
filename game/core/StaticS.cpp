#include "game/core/StaticS.h"

namespace duskwell {

void StaticS::Start() {}

void StaticS::ResetStatics() {
  initialization = false;
  _Canvas.Reset();
  _GameMode = 1;
  _GamePause = false;
  _AutoShoot = false;
  _FPSController.Reset();
  _Tasks.reset();
  _BackPack.reset();
  _Pets.reset();
  _SkinDictionary.reset();
  _BotsOnScene.reset();
  _TaskCurrentID = 0;
  _LevelPlayer = 0;
  _Money = 0;
  _Lifes = 0;
  _Food = 100;
  _Water = 100;
  _StatePlayer = "normal";
  _Setup_FPS_view = 0;
  _Setup_Sensitivity = 1.0f;
  _Language.clear();
  _Device = "mobile";
}

}  // namespace duskwell
