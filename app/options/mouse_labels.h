// What the options pages for the mouse on tabs and in pages both say.
#pragma once

inline constexpr char kDoubleClickLabel[] = "ダブルクリック";
inline constexpr char kWheelClickLabel[] = "ホイールクリック";
inline constexpr char kShiftWheelClickLabel[] = "Shift+ホイールクリック";
inline constexpr char kLeftWheelClickLabel[] = "左ボタン+ホイールクリック";
inline constexpr char kLeftRightClickLabel[] = "左ボタン+右ボタン";
inline constexpr char kLeftButtonNote[] = "※「左ボタン +」は先に左ボタンを押しながら、という事です。";
