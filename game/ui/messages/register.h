#pragma once
namespace duskwell {
// Registers Message, the gift windows (CanvasMessageReward, ImageGift), Message3D, Message3DV2,
// DestroyObject and sound3D.
void RegisterMessageComponents();
}  // namespace duskwell
