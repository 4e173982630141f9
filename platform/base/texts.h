// The game's texts in its two languages, one table each: Japanese, as the game was made, in the
// Shift-JIS (code page 932) bytes it shows and types, and English beside it. Text() gives a text
// in the language in force (platform/base/language.h); the game's boxes, the title, the settings
// screen and --help read it, the content tool paints the label and result pictures from it, and
// the tests compare against it. Each Japanese constant is the byte string of the text in the
// comment above it; a test converts them back.
#pragma once
#include <array>
#include "platform/base/language.h"

// clang-format off
// エラー発生
inline constexpr char kErrorCaption[] = "\x83G\x83\x89\x81[\x94\xad\x90\xb6";
// ダイレクトドローの初期化に失敗しました
inline constexpr char kTextDisplayInitFailed[] = "\x83_\x83" "C\x83\x8c\x83N\x83g\x83h\x83\x8d\x81[\x82\xcc\x8f\x89\x8a\xfa\x89\xbb\x82\xc9\x8e\xb8\x94s\x82\xb5\x82\xdc\x82\xb5\x82\xbd";
// ダイレクトサウンドの初期化に失敗しました
inline constexpr char kTextSoundInitFailed[] = "\x83_\x83" "C\x83\x8c\x83N\x83g\x83T\x83" "E\x83\x93\x83h\x82\xcc\x8f\x89\x8a\xfa\x89\xbb\x82\xc9\x8e\xb8\x94s\x82\xb5\x82\xdc\x82\xb5\x82\xbd";
// フルスクリーン化できません
inline constexpr char kTextFullscreenFailed[] = "\x83t\x83\x8b\x83X\x83N\x83\x8a\x81[\x83\x93\x89\xbb\x82\xc5\x82\xab\x82\xdc\x82\xb9\x82\xf1";
// 解像度が変更できません
inline constexpr char kTextModeFailed[] = "\x89\xf0\x91\x9c\x93x\x82\xaa\x95\xcf\x8dX\x82\xc5\x82\xab\x82\xdc\x82\xb9\x82\xf1";
// プライマリィサーフェースが生成できません
inline constexpr char kTextPrimaryFailed[] = "\x83v\x83\x89\x83" "C\x83}\x83\x8a\x83" "B\x83T\x81[\x83t\x83" "F\x81[\x83X\x82\xaa\x90\xb6\x90\xac\x82\xc5\x82\xab\x82\xdc\x82\xb9\x82\xf1";
// バックバッファが生成できません
inline constexpr char kTextBackBufferFailed[] = "\x83o\x83" "b\x83N\x83o\x83" "b\x83t\x83@\x82\xaa\x90\xb6\x90\xac\x82\xc5\x82\xab\x82\xdc\x82\xb9\x82\xf1";
// ＭＩＤＩファイルが読み込みめません。
inline constexpr char kTextMidiLoadFailed[] = "\x82l\x82h\x82" "c\x82h\x83t\x83@\x83" "C\x83\x8b\x82\xaa\x93\xc7\x82\xdd\x8d\x9e\x82\xdd\x82\xdf\x82\xdc\x82\xb9\x82\xf1\x81" "B";
// 失敗しました。
inline constexpr char kTextSetupFailed[] = "\x8e\xb8\x94s\x82\xb5\x82\xdc\x82\xb5\x82\xbd\x81" "B";
// ジョイスティックを取得できません
inline constexpr char kTextJoystickFailed[] = "\x83W\x83\x87\x83" "C\x83X\x83" "e\x83" "B\x83" "b\x83N\x82\xf0\x8e\xe6\x93\xbe\x82\xc5\x82\xab\x82\xdc\x82\xb9\x82\xf1";
// [map.dat]の読みこみに失敗しました。
inline constexpr char kTextLevelLoadFailed[] = "[map.dat]\x82\xcc\x93\xc7\x82\xdd\x82\xb1\x82\xdd\x82\xc9\x8e\xb8\x94s\x82\xb5\x82\xdc\x82\xb5\x82\xbd\x81" "B";
// ウエイブファイルが見つかりません
inline constexpr char kTextWaveNotFound[] = "\x83" "E\x83G\x83" "C\x83u\x83t\x83@\x83" "C\x83\x8b\x82\xaa\x8c\xa9\x82\xc2\x82\xa9\x82\xe8\x82\xdc\x82\xb9\x82\xf1";
// 不正なウエイブフォーマットです
inline constexpr char kTextWaveBadFormat[] = "\x95s\x90\xb3\x82\xc8\x83" "E\x83G\x83" "C\x83u\x83t\x83H\x81[\x83}\x83" "b\x83g\x82\xc5\x82\xb7";
// ファイルオープンに失敗しました
inline constexpr char kTextWaveOpenFailed[] = "\x83t\x83@\x83" "C\x83\x8b\x83I\x81[\x83v\x83\x93\x82\xc9\x8e\xb8\x94s\x82\xb5\x82\xdc\x82\xb5\x82\xbd";
// ウエイブファイルにデータがありません
inline constexpr char kTextWaveNoData[] = "\x83" "E\x83G\x83" "C\x83u\x83t\x83@\x83" "C\x83\x8b\x82\xc9\x83" "f\x81[\x83^\x82\xaa\x82\xa0\x82\xe8\x82\xdc\x82\xb9\x82\xf1";
// ウエイブデータ読み込みに失敗しました
inline constexpr char kTextWaveReadFailed[] = "\x83" "E\x83G\x83" "C\x83u\x83" "f\x81[\x83^\x93\xc7\x82\xdd\x8d\x9e\x82\xdd\x82\xc9\x8e\xb8\x94s\x82\xb5\x82\xdc\x82\xb5\x82\xbd";
// サウンドバッファの生成に失敗しました
inline constexpr char kTextSoundBufferFailed[] = "\x83T\x83" "E\x83\x93\x83h\x83o\x83" "b\x83t\x83@\x82\xcc\x90\xb6\x90\xac\x82\xc9\x8e\xb8\x94s\x82\xb5\x82\xdc\x82\xb5\x82\xbd";
// ウエイブフォーマットを読み込めません
inline constexpr char kTextWaveFormatUnreadable[] = "\x83" "E\x83G\x83" "C\x83u\x83t\x83H\x81[\x83}\x83" "b\x83g\x82\xf0\x93\xc7\x82\xdd\x8d\x9e\x82\xdf\x82\xdc\x82\xb9\x82\xf1";
// ウエイブファイルにアクセスできません
inline constexpr char kTextWaveAccessFailed[] = "\x83" "E\x83G\x83" "C\x83u\x83t\x83@\x83" "C\x83\x8b\x82\xc9\x83" "A\x83N\x83Z\x83X\x82\xc5\x82\xab\x82\xdc\x82\xb9\x82\xf1";
// DirectSoundの協調に失敗しました
inline constexpr char kTextDirectSoundCoopFailed[] = "DirectSound\x82\xcc\x8b\xa6\x92\xb2\x82\xc9\x8e\xb8\x94s\x82\xb5\x82\xdc\x82\xb5\x82\xbd";
// ぽてりんぼクラブとは、　　　  ぽてみを共有できるものたちの　クラブである。
inline constexpr char kTextTitleMessage[] = "\x82\xdb\x82\xc4\x82\xe8\x82\xf1\x82\xda\x83N\x83\x89\x83u\x82\xc6\x82\xcd\x81" "A\x81@\x81@\x81@  \x82\xdb\x82\xc4\x82\xdd\x82\xf0\x8b\xa4\x97L\x82\xc5\x82\xab\x82\xe9\x82\xe0\x82\xcc\x82\xbd\x82\xbf\x82\xcc\x81@\x83N\x83\x89\x83u\x82\xc5\x82\xa0\x82\xe9\x81" "B";
// ＭＳゴシック
inline constexpr char kFontFaceName[] = "\x82l\x82r\x83S\x83V\x83" "b\x83N";
// DirectSoundが生成できませんDirectSoundの使用が不可能です
inline constexpr char kTextDirectSoundCreateFailed[] = "DirectSound\x82\xaa\x90\xb6\x90\xac\x82\xc5\x82\xab\x82\xdc\x82\xb9\x82\xf1" "DirectSound\x82\xcc\x8eg\x97p\x82\xaa\x95s\x89\xc2\x94\x5c\x82\xc5\x82\xb7";
// Shift（Aボタン）でスタート！
inline constexpr char kTextTitlePrompt[] = "Shift\x81iA\x83{\x83^\x83\x93\x81j\x82\xc5\x83X\x83^\x81[\x83g\x81I";
// タイム
inline constexpr char kTextLabelTime[] = "\x83^\x83" "C\x83\x80";
// スコア
inline constexpr char kTextLabelScore[] = "\x83X\x83R\x83" "A";
// ジャンプ力
inline constexpr char kTextLabelJumpPower[] = "\x83W\x83\x83\x83\x93\x83v\x97\xcd";
// あと
inline constexpr char kTextLabelPointsLeft[] = "\x82\xa0\x82\xc6";
// Shiftでつぎへ
inline constexpr char kTextInterludeNext[] = "Shift\x82\xc5\x82\xc2\x82\xac\x82\xd6";
// ゲームオーバー
inline constexpr char kTextGameOver[] = "\x83Q\x81[\x83\x80\x83I\x81[\x83o\x81[";
// とりすぎ！
inline constexpr char kTextResultTooMany[] = "\x82\xc6\x82\xe8\x82\xb7\x82\xac\x81I";
// 時間切れ！
inline constexpr char kTextResultTimeUp[] = "\x8e\x9e\x8a\xd4\x90\xd8\x82\xea\x81I";
// クリア！
inline constexpr char kTextResultCleared[] = "\x83N\x83\x8a\x83" "A\x81I";
// 時間がないよ！
inline constexpr char kTextWarningTime[] = "\x8e\x9e\x8a\xd4\x82\xaa\x82\xc8\x82\xa2\x82\xe6\x81I";
// 設定
inline constexpr char kTextSettingsTitle[] = "\x90\xdd\x92\xe8";
// 言語 Language
inline constexpr char kTextRowLanguage[] = "\x8c\xbe\x8c\xea Language";
// ウインドウの大きさ
inline constexpr char kTextRowWindowSize[] = "\x83" "E\x83" "C\x83\x93\x83h\x83" "E\x82\xcc\x91\xe5\x82\xab\x82\xb3";
// 全画面
inline constexpr char kTextRowFullscreen[] = "\x91S\x89\xe6\x96\xca";
// 垂直同期
inline constexpr char kTextRowVsync[] = "\x90\x82\x92\xbc\x93\xaf\x8a\xfa";
// 離れたら止める
inline constexpr char kTextRowPauseWhenAway[] = "\x97\xa3\x82\xea\x82\xbd\x82\xe7\x8e~\x82\xdf\x82\xe9";
// 音楽の音量
inline constexpr char kTextRowMusicVolume[] = "\x89\xb9\x8ay\x82\xcc\x89\xb9\x97\xca";
// 効果音の音量
inline constexpr char kTextRowEffectsVolume[] = "\x8c\xf8\x89\xca\x89\xb9\x82\xcc\x89\xb9\x97\xca";
// オン
inline constexpr char kTextValueOn[] = "\x83I\x83\x93";
// オフ
inline constexpr char kTextValueOff[] = "\x83I\x83t";
// 自動
inline constexpr char kTextValueAuto[] = "\x8e\xa9\x93\xae";
// （次の起動から）
inline constexpr char kTextFromNextStart[] = "\x81i\x8e\x9f\x82\xcc\x8bN\x93\xae\x82\xa9\x82\xe7\x81j";
// 操作
inline constexpr char kTextColumnControl[] = "\x91\x80\x8d\xec";
// キー
inline constexpr char kTextColumnKey[] = "\x83L\x81[";
// 二つ目のキー
inline constexpr char kTextColumnSecondKey[] = "\x93\xf1\x82\xc2\x96\xda\x82\xcc\x83L\x81[";
// パッド
inline constexpr char kTextColumnPad[] = "\x83p\x83" "b\x83h";
// 右
inline constexpr char kTextControlRight[] = "\x89" "E";
// 左
inline constexpr char kTextControlLeft[] = "\x8d\xb6";
// 上
inline constexpr char kTextControlUp[] = "\x8f\xe3";
// 下
inline constexpr char kTextControlDown[] = "\x89\xba";
// ジャンプ
inline constexpr char kTextControlJump[] = "\x83W\x83\x83\x83\x93\x83v";
// 終わる
inline constexpr char kTextControlQuit[] = "\x8fI\x82\xed\x82\xe9";
// はじめの設定に戻す
inline constexpr char kTextRestoreDefaults[] = "\x82\xcd\x82\xb6\x82\xdf\x82\xcc\x90\xdd\x92\xe8\x82\xc9\x96\xdf\x82\xb7";
// 矢印/十字キー:移動  Enter/A:変更  Backspace:消す  Esc/B:保存して戻る
inline constexpr char kTextSettingsHelp[] = "\x96\xee\x88\xf3/\x8f\x5c\x8e\x9a\x83L\x81[:\x88\xda\x93\xae  Enter/A:\x95\xcf\x8dX  Backspace:\x8f\xc1\x82\xb7  Esc/B:\x95\xdb\x91\xb6\x82\xb5\x82\xc4\x96\xdf\x82\xe9";
// %sのキーを押してください　（Escape:取り消し）
inline constexpr char kTextPressKeyFor[] = "%s\x82\xcc\x83L\x81[\x82\xf0\x89\x9f\x82\xb5\x82\xc4\x82\xad\x82\xbe\x82\xb3\x82\xa2\x81@\x81iEscape:\x8e\xe6\x82\xe8\x8f\xc1\x82\xb5\x81j";
// %sのパッドのボタンを押してください　（Escape:取り消し）
inline constexpr char kTextPressPadFor[] = "%s\x82\xcc\x83p\x83" "b\x83h\x82\xcc\x83{\x83^\x83\x93\x82\xf0\x89\x9f\x82\xb5\x82\xc4\x82\xad\x82\xbe\x82\xb3\x82\xa2\x81@\x81iEscape:\x8e\xe6\x82\xe8\x8f\xc1\x82\xb5\x81j";
// 保存されません：この実行には設定ファイルがありません
inline constexpr char kTextNotSaved[] = "\x95\xdb\x91\xb6\x82\xb3\x82\xea\x82\xdc\x82\xb9\x82\xf1\x81" "F\x82\xb1\x82\xcc\x8e\xc0\x8ds\x82\xc9\x82\xcd\x90\xdd\x92\xe8\x83t\x83@\x83" "C\x83\x8b\x82\xaa\x82\xa0\x82\xe8\x82\xdc\x82\xb9\x82\xf1";
// The usage text of --help in Japanese, line by line:
// 使い方: whiskerleap [オプション]
//   --window[=SCALE]      640 x 480 の SCALE 倍のウインドウで遊ぶ (既定 2)
//   --fullscreen          デスクトップの解像度の全画面で遊ぶ (既定)
//   --fps N               1 秒に N フレームまでにする (既定 60、0: 制限なし)
//   --vsync on|off|auto   画面の更新を待つ (auto: 59-61 Hz の画面で)
//   --no-pause            ウインドウから離れても止めない
//   --show-fps            フレームレートを表示する
//   --headless            ウインドウ、音、実時間なしで動かす
//   --frames N            N フレームのあとウインドウを閉じる
//   --record FILE         毎フレームの入力を FILE に書く
//   --replay FILE         FILE に記録された入力で遊ぶ
//   --trace[=frames]      場面の切り替わり (と遊ぶ毎フレーム) を表示する
//   --screenshot-at N,..  並べたフレームのあとで画面を保存する
//   --rgb555              ヘッドレスの裏画面を RGB555 にする
//   --settings FILE       設定を FILE から読み、FILE に保存する
//   --language ja|en      この実行の言語 (auto: システムの言語)
//   --check-level FILE    レベルのファイルを調べて終わる (--target N: 目標の点)
//   --levels DIR          DIR の map1.dat から map4.dat で遊ぶ (pack.ini: 名前と目標)
//   --help                この説明を表示する
//   --version             版を表示する
inline constexpr char kTextUsage[] =
    "\x8eg\x82\xa2\x95\xfb: whiskerleap [\x83I\x83v\x83V\x83\x87\x83\x93]\x0a"
    "  --window[=SCALE]      640 x 480 \x82\xcc SCALE \x94{\x82\xcc\x83" "E\x83" "C\x83\x93\x83h\x83" "E\x82\xc5\x97V\x82\xd4 (\x8a\xf9\x92\xe8 2)\x0a"
    "  --fullscreen          \x83" "f\x83X\x83N\x83g\x83" "b\x83v\x82\xcc\x89\xf0\x91\x9c\x93x\x82\xcc\x91S\x89\xe6\x96\xca\x82\xc5\x97V\x82\xd4 (\x8a\xf9\x92\xe8)\x0a"
    "  --fps N               1 \x95" "b\x82\xc9 N \x83t\x83\x8c\x81[\x83\x80\x82\xdc\x82\xc5\x82\xc9\x82\xb7\x82\xe9 (\x8a\xf9\x92\xe8 60\x81" "A0: \x90\xa7\x8c\xc0\x82\xc8\x82\xb5)\x0a"
    "  --vsync on|off|auto   \x89\xe6\x96\xca\x82\xcc\x8dX\x90V\x82\xf0\x91\xd2\x82\xc2 (auto: 59-61 Hz \x82\xcc\x89\xe6\x96\xca\x82\xc5)\x0a"
    "  --no-pause            \x83" "E\x83" "C\x83\x93\x83h\x83" "E\x82\xa9\x82\xe7\x97\xa3\x82\xea\x82\xc4\x82\xe0\x8e~\x82\xdf\x82\xc8\x82\xa2\x0a"
    "  --show-fps            \x83t\x83\x8c\x81[\x83\x80\x83\x8c\x81[\x83g\x82\xf0\x95\x5c\x8e\xa6\x82\xb7\x82\xe9\x0a"
    "  --headless            \x83" "E\x83" "C\x83\x93\x83h\x83" "E\x81" "A\x89\xb9\x81" "A\x8e\xc0\x8e\x9e\x8a\xd4\x82\xc8\x82\xb5\x82\xc5\x93\xae\x82\xa9\x82\xb7\x0a"
    "  --frames N            N \x83t\x83\x8c\x81[\x83\x80\x82\xcc\x82\xa0\x82\xc6\x83" "E\x83" "C\x83\x93\x83h\x83" "E\x82\xf0\x95\xc2\x82\xb6\x82\xe9\x0a"
    "  --record FILE         \x96\x88\x83t\x83\x8c\x81[\x83\x80\x82\xcc\x93\xfc\x97\xcd\x82\xf0 FILE \x82\xc9\x8f\x91\x82\xad\x0a"
    "  --replay FILE         FILE \x82\xc9\x8bL\x98^\x82\xb3\x82\xea\x82\xbd\x93\xfc\x97\xcd\x82\xc5\x97V\x82\xd4\x0a"
    "  --trace[=frames]      \x8f\xea\x96\xca\x82\xcc\x90\xd8\x82\xe8\x91\xd6\x82\xed\x82\xe8 (\x82\xc6\x97V\x82\xd4\x96\x88\x83t\x83\x8c\x81[\x83\x80) \x82\xf0\x95\x5c\x8e\xa6\x82\xb7\x82\xe9\x0a"
    "  --screenshot-at N,..  \x95\xc0\x82\xd7\x82\xbd\x83t\x83\x8c\x81[\x83\x80\x82\xcc\x82\xa0\x82\xc6\x82\xc5\x89\xe6\x96\xca\x82\xf0\x95\xdb\x91\xb6\x82\xb7\x82\xe9\x0a"
    "  --rgb555              \x83w\x83" "b\x83h\x83\x8c\x83X\x82\xcc\x97\xa0\x89\xe6\x96\xca\x82\xf0 RGB555 \x82\xc9\x82\xb7\x82\xe9\x0a"
    "  --settings FILE       \x90\xdd\x92\xe8\x82\xf0 FILE \x82\xa9\x82\xe7\x93\xc7\x82\xdd\x81" "AFILE \x82\xc9\x95\xdb\x91\xb6\x82\xb7\x82\xe9\x0a"
    "  --language ja|en      \x82\xb1\x82\xcc\x8e\xc0\x8ds\x82\xcc\x8c\xbe\x8c\xea (auto: \x83V\x83X\x83" "e\x83\x80\x82\xcc\x8c\xbe\x8c\xea)\x0a"
    "  --check-level FILE    \x83\x8c\x83x\x83\x8b\x82\xcc\x83t\x83@\x83" "C\x83\x8b\x82\xf0\x92\xb2\x82\xd7\x82\xc4\x8fI\x82\xed\x82\xe9 (--target N: \x96\xda\x95W\x82\xcc\x93_)\x0a"
    "  --levels DIR          DIR \x82\xcc map1.dat \x82\xa9\x82\xe7 map4.dat \x82\xc5\x97V\x82\xd4 (pack.ini: \x96\xbc\x91O\x82\xc6\x96\xda\x95W)\x0a"
    "  --help                \x82\xb1\x82\xcc\x90\xe0\x96\xbe\x82\xf0\x95\x5c\x8e\xa6\x82\xb7\x82\xe9\x0a"
    "  --version             \x94\xc5\x82\xf0\x95\x5c\x8e\xa6\x82\xb7\x82\xe9\x0a"
;
// clang-format on

// Every text, by what it says. The picture scripts of the content tool name them by kTextNames.
enum class TextId : int {
    ErrorCaption,
    DisplayInitFailed,
    SoundInitFailed,
    FullscreenFailed,
    ModeFailed,
    PrimaryFailed,
    BackBufferFailed,
    MidiLoadFailed,
    SetupFailed,
    JoystickFailed,
    LevelLoadFailed,
    WaveNotFound,
    WaveBadFormat,
    WaveOpenFailed,
    WaveNoData,
    WaveReadFailed,
    SoundBufferFailed,
    WaveFormatUnreadable,
    WaveAccessFailed,
    DirectSoundCoopFailed,
    DirectSoundCreateFailed,
    TitleMessage,
    TitlePrompt,
    LabelTime,
    LabelScore,
    LabelJumpPower,
    LabelPointsLeft,
    InterludeNext,
    GameOver,
    ResultTooMany,
    ResultTimeUp,
    ResultCleared,
    WarningTime,
    SettingsTitle,
    RowLanguage,
    RowWindowSize,
    RowFullscreen,
    RowVsync,
    RowPauseWhenAway,
    RowMusicVolume,
    RowEffectsVolume,
    ValueOn,
    ValueOff,
    ValueAuto,
    FromNextStart,
    ColumnControl,
    ColumnKey,
    ColumnSecondKey,
    ColumnPad,
    ControlRight,
    ControlLeft,
    ControlUp,
    ControlDown,
    ControlJump,
    ControlQuit,
    RestoreDefaults,
    SettingsHelp,
    PressKeyFor,
    PressPadFor,
    NotSaved,
    Usage,
    Count
};
inline constexpr int kTextCount = static_cast<int>(TextId::Count);
using TextTable = std::array<const char*, kTextCount>;

namespace texts_detail {
constexpr int At(TextId id) { return static_cast<int>(id); }
constexpr bool Complete(const TextTable& table) {
    for (const char* text : table)
        if (!text) return false;
    return true;
}
} // namespace texts_detail

// The names the picture scripts use ("LabelTime"), in the order of TextId.
inline constexpr TextTable kTextNames = [] {
    TextTable t{};
    using texts_detail::At;
    t[At(TextId::ErrorCaption)] = "ErrorCaption";
    t[At(TextId::DisplayInitFailed)] = "DisplayInitFailed";
    t[At(TextId::SoundInitFailed)] = "SoundInitFailed";
    t[At(TextId::FullscreenFailed)] = "FullscreenFailed";
    t[At(TextId::ModeFailed)] = "ModeFailed";
    t[At(TextId::PrimaryFailed)] = "PrimaryFailed";
    t[At(TextId::BackBufferFailed)] = "BackBufferFailed";
    t[At(TextId::MidiLoadFailed)] = "MidiLoadFailed";
    t[At(TextId::SetupFailed)] = "SetupFailed";
    t[At(TextId::JoystickFailed)] = "JoystickFailed";
    t[At(TextId::LevelLoadFailed)] = "LevelLoadFailed";
    t[At(TextId::WaveNotFound)] = "WaveNotFound";
    t[At(TextId::WaveBadFormat)] = "WaveBadFormat";
    t[At(TextId::WaveOpenFailed)] = "WaveOpenFailed";
    t[At(TextId::WaveNoData)] = "WaveNoData";
    t[At(TextId::WaveReadFailed)] = "WaveReadFailed";
    t[At(TextId::SoundBufferFailed)] = "SoundBufferFailed";
    t[At(TextId::WaveFormatUnreadable)] = "WaveFormatUnreadable";
    t[At(TextId::WaveAccessFailed)] = "WaveAccessFailed";
    t[At(TextId::DirectSoundCoopFailed)] = "DirectSoundCoopFailed";
    t[At(TextId::DirectSoundCreateFailed)] = "DirectSoundCreateFailed";
    t[At(TextId::TitleMessage)] = "TitleMessage";
    t[At(TextId::TitlePrompt)] = "TitlePrompt";
    t[At(TextId::LabelTime)] = "LabelTime";
    t[At(TextId::LabelScore)] = "LabelScore";
    t[At(TextId::LabelJumpPower)] = "LabelJumpPower";
    t[At(TextId::LabelPointsLeft)] = "LabelPointsLeft";
    t[At(TextId::InterludeNext)] = "InterludeNext";
    t[At(TextId::GameOver)] = "GameOver";
    t[At(TextId::ResultTooMany)] = "ResultTooMany";
    t[At(TextId::ResultTimeUp)] = "ResultTimeUp";
    t[At(TextId::ResultCleared)] = "ResultCleared";
    t[At(TextId::WarningTime)] = "WarningTime";
    t[At(TextId::SettingsTitle)] = "SettingsTitle";
    t[At(TextId::RowLanguage)] = "RowLanguage";
    t[At(TextId::RowWindowSize)] = "RowWindowSize";
    t[At(TextId::RowFullscreen)] = "RowFullscreen";
    t[At(TextId::RowVsync)] = "RowVsync";
    t[At(TextId::RowPauseWhenAway)] = "RowPauseWhenAway";
    t[At(TextId::RowMusicVolume)] = "RowMusicVolume";
    t[At(TextId::RowEffectsVolume)] = "RowEffectsVolume";
    t[At(TextId::ValueOn)] = "ValueOn";
    t[At(TextId::ValueOff)] = "ValueOff";
    t[At(TextId::ValueAuto)] = "ValueAuto";
    t[At(TextId::FromNextStart)] = "FromNextStart";
    t[At(TextId::ColumnControl)] = "ColumnControl";
    t[At(TextId::ColumnKey)] = "ColumnKey";
    t[At(TextId::ColumnSecondKey)] = "ColumnSecondKey";
    t[At(TextId::ColumnPad)] = "ColumnPad";
    t[At(TextId::ControlRight)] = "ControlRight";
    t[At(TextId::ControlLeft)] = "ControlLeft";
    t[At(TextId::ControlUp)] = "ControlUp";
    t[At(TextId::ControlDown)] = "ControlDown";
    t[At(TextId::ControlJump)] = "ControlJump";
    t[At(TextId::ControlQuit)] = "ControlQuit";
    t[At(TextId::RestoreDefaults)] = "RestoreDefaults";
    t[At(TextId::SettingsHelp)] = "SettingsHelp";
    t[At(TextId::PressKeyFor)] = "PressKeyFor";
    t[At(TextId::PressPadFor)] = "PressPadFor";
    t[At(TextId::NotSaved)] = "NotSaved";
    t[At(TextId::Usage)] = "Usage";
    return t;
}();

// The Japanese table: the constants above.
inline constexpr TextTable kJapaneseTexts = [] {
    TextTable t{};
    using texts_detail::At;
    t[At(TextId::ErrorCaption)] = kErrorCaption;
    t[At(TextId::DisplayInitFailed)] = kTextDisplayInitFailed;
    t[At(TextId::SoundInitFailed)] = kTextSoundInitFailed;
    t[At(TextId::FullscreenFailed)] = kTextFullscreenFailed;
    t[At(TextId::ModeFailed)] = kTextModeFailed;
    t[At(TextId::PrimaryFailed)] = kTextPrimaryFailed;
    t[At(TextId::BackBufferFailed)] = kTextBackBufferFailed;
    t[At(TextId::MidiLoadFailed)] = kTextMidiLoadFailed;
    t[At(TextId::SetupFailed)] = kTextSetupFailed;
    t[At(TextId::JoystickFailed)] = kTextJoystickFailed;
    t[At(TextId::LevelLoadFailed)] = kTextLevelLoadFailed;
    t[At(TextId::WaveNotFound)] = kTextWaveNotFound;
    t[At(TextId::WaveBadFormat)] = kTextWaveBadFormat;
    t[At(TextId::WaveOpenFailed)] = kTextWaveOpenFailed;
    t[At(TextId::WaveNoData)] = kTextWaveNoData;
    t[At(TextId::WaveReadFailed)] = kTextWaveReadFailed;
    t[At(TextId::SoundBufferFailed)] = kTextSoundBufferFailed;
    t[At(TextId::WaveFormatUnreadable)] = kTextWaveFormatUnreadable;
    t[At(TextId::WaveAccessFailed)] = kTextWaveAccessFailed;
    t[At(TextId::DirectSoundCoopFailed)] = kTextDirectSoundCoopFailed;
    t[At(TextId::DirectSoundCreateFailed)] = kTextDirectSoundCreateFailed;
    t[At(TextId::TitleMessage)] = kTextTitleMessage;
    t[At(TextId::TitlePrompt)] = kTextTitlePrompt;
    t[At(TextId::LabelTime)] = kTextLabelTime;
    t[At(TextId::LabelScore)] = kTextLabelScore;
    t[At(TextId::LabelJumpPower)] = kTextLabelJumpPower;
    t[At(TextId::LabelPointsLeft)] = kTextLabelPointsLeft;
    t[At(TextId::InterludeNext)] = kTextInterludeNext;
    t[At(TextId::GameOver)] = kTextGameOver;
    t[At(TextId::ResultTooMany)] = kTextResultTooMany;
    t[At(TextId::ResultTimeUp)] = kTextResultTimeUp;
    t[At(TextId::ResultCleared)] = kTextResultCleared;
    t[At(TextId::WarningTime)] = kTextWarningTime;
    t[At(TextId::SettingsTitle)] = kTextSettingsTitle;
    t[At(TextId::RowLanguage)] = kTextRowLanguage;
    t[At(TextId::RowWindowSize)] = kTextRowWindowSize;
    t[At(TextId::RowFullscreen)] = kTextRowFullscreen;
    t[At(TextId::RowVsync)] = kTextRowVsync;
    t[At(TextId::RowPauseWhenAway)] = kTextRowPauseWhenAway;
    t[At(TextId::RowMusicVolume)] = kTextRowMusicVolume;
    t[At(TextId::RowEffectsVolume)] = kTextRowEffectsVolume;
    t[At(TextId::ValueOn)] = kTextValueOn;
    t[At(TextId::ValueOff)] = kTextValueOff;
    t[At(TextId::ValueAuto)] = kTextValueAuto;
    t[At(TextId::FromNextStart)] = kTextFromNextStart;
    t[At(TextId::ColumnControl)] = kTextColumnControl;
    t[At(TextId::ColumnKey)] = kTextColumnKey;
    t[At(TextId::ColumnSecondKey)] = kTextColumnSecondKey;
    t[At(TextId::ColumnPad)] = kTextColumnPad;
    t[At(TextId::ControlRight)] = kTextControlRight;
    t[At(TextId::ControlLeft)] = kTextControlLeft;
    t[At(TextId::ControlUp)] = kTextControlUp;
    t[At(TextId::ControlDown)] = kTextControlDown;
    t[At(TextId::ControlJump)] = kTextControlJump;
    t[At(TextId::ControlQuit)] = kTextControlQuit;
    t[At(TextId::RestoreDefaults)] = kTextRestoreDefaults;
    t[At(TextId::SettingsHelp)] = kTextSettingsHelp;
    t[At(TextId::PressKeyFor)] = kTextPressKeyFor;
    t[At(TextId::PressPadFor)] = kTextPressPadFor;
    t[At(TextId::NotSaved)] = kTextNotSaved;
    t[At(TextId::Usage)] = kTextUsage;
    return t;
}();

// The English table. The title's message is typed like the Japanese one, two bytes a step into
// lines of 30 bytes, so it is laid out in lines of 30 characters with blanks.
inline constexpr TextTable kEnglishTexts = [] {
    TextTable t{};
    using texts_detail::At;
    t[At(TextId::ErrorCaption)] = "Error";
    t[At(TextId::DisplayInitFailed)] = "The display could not be started";
    t[At(TextId::SoundInitFailed)] = "The sound could not be started";
    t[At(TextId::FullscreenFailed)] = "Full screen is not possible";
    t[At(TextId::ModeFailed)] = "The screen mode cannot be changed";
    t[At(TextId::PrimaryFailed)] = "The primary surface cannot be made";
    t[At(TextId::BackBufferFailed)] = "The back buffer cannot be made";
    t[At(TextId::MidiLoadFailed)] = "The MIDI files cannot be read.";
    t[At(TextId::SetupFailed)] = "Failed.";
    t[At(TextId::JoystickFailed)] = "The joystick cannot be used";
    t[At(TextId::LevelLoadFailed)] = "[map.dat] could not be read.";
    t[At(TextId::WaveNotFound)] = "The wave file is not found";
    t[At(TextId::WaveBadFormat)] = "The wave format is not usable";
    t[At(TextId::WaveOpenFailed)] = "The file could not be opened";
    t[At(TextId::WaveNoData)] = "The wave file holds no data";
    t[At(TextId::WaveReadFailed)] = "The wave data could not be read";
    t[At(TextId::SoundBufferFailed)] = "The sound buffer could not be made";
    t[At(TextId::WaveFormatUnreadable)] = "The wave format cannot be read";
    t[At(TextId::WaveAccessFailed)] = "The wave file cannot be reached";
    t[At(TextId::DirectSoundCoopFailed)] = "DirectSound would not cooperate";
    t[At(TextId::DirectSoundCreateFailed)] =
        "DirectSound cannot be made: DirectSound cannot be used";
    t[At(TextId::TitlePrompt)] = "Shift (A button): start!";
    t[At(TextId::LabelTime)] = "TIME";
    t[At(TextId::LabelScore)] = "SCORE";
    t[At(TextId::LabelJumpPower)] = "JUMP";
    t[At(TextId::LabelPointsLeft)] = "LEFT";
    t[At(TextId::InterludeNext)] = "Shift: next";
    t[At(TextId::GameOver)] = "GAME OVER";
    t[At(TextId::ResultTooMany)] = "Too many!";
    t[At(TextId::ResultTimeUp)] = "Time up!";
    t[At(TextId::ResultCleared)] = "Cleared!";
    t[At(TextId::WarningTime)] = "Hurry up!";
    t[At(TextId::SettingsTitle)] = "Settings";
    t[At(TextId::RowLanguage)] = "Language";
    t[At(TextId::RowWindowSize)] = "Window size";
    t[At(TextId::RowFullscreen)] = "Full screen";
    t[At(TextId::RowVsync)] = "Vsync";
    t[At(TextId::RowPauseWhenAway)] = "Pause when away";
    t[At(TextId::RowMusicVolume)] = "Music volume";
    t[At(TextId::RowEffectsVolume)] = "Effects volume";
    t[At(TextId::ValueOn)] = "on";
    t[At(TextId::ValueOff)] = "off";
    t[At(TextId::ValueAuto)] = "auto";
    t[At(TextId::FromNextStart)] = "  (from the next start)";
    t[At(TextId::ColumnControl)] = "Control";
    t[At(TextId::ColumnKey)] = "Key";
    t[At(TextId::ColumnSecondKey)] = "Second key";
    t[At(TextId::ColumnPad)] = "Pad";
    t[At(TextId::ControlRight)] = "Right";
    t[At(TextId::ControlLeft)] = "Left";
    t[At(TextId::ControlUp)] = "Up";
    t[At(TextId::ControlDown)] = "Down";
    t[At(TextId::ControlJump)] = "Jump";
    t[At(TextId::ControlQuit)] = "Quit";
    t[At(TextId::RestoreDefaults)] = "Restore the defaults";
    t[At(TextId::SettingsHelp)] =
        "Arrows/D-pad: move  Enter/A: change  Backspace: clear  Esc/B: save, leave";
    t[At(TextId::PressKeyFor)] = "press a key for %s   (Escape: cancel)";
    t[At(TextId::PressPadFor)] = "press a pad button for %s   (Escape: cancel)";
    t[At(TextId::NotSaved)] = "Not saved: no settings file in this run";
    t[At(TextId::TitleMessage)] = "The Poterinbo Club:           "
                                  "a club of all who can share   "
                                  "a potemi.";
    t[At(TextId::Usage)] =
        "usage: whiskerleap [options]\n"
        "  --window[=SCALE]      play in a window SCALE times 640 x 480 (default 2)\n"
        "  --fullscreen          play full screen on the desktop's mode (the default)\n"
        "  --fps N               hold frames to N per second (default 60, 0: no limit)\n"
        "  --vsync on|off|auto   wait for the display's refresh (auto: on a 59-61 Hz display)\n"
        "  --no-pause            keep playing while the window is away (no focus, minimised)\n"
        "  --show-fps            draw the frame-rate meter\n"
        "  --headless            run without window, sound or real clock\n"
        "  --frames N            close the window after N frames\n"
        "  --record FILE         write the input of every frame to FILE\n"
        "  --replay FILE         play the input recorded in FILE\n"
        "  --trace[=frames]      print scene changes (and every frame of play)\n"
        "  --screenshot-at N,..  save a screenshot after the listed frames\n"
        "  --rgb555              headless back buffer in RGB555\n"
        "  --settings FILE       read and save the settings in FILE\n"
        "  --language ja|en      the language of this run (auto: the system's)\n"
        "  --check-level FILE    check a level file and end (--target N: its target score)\n"
        "  --levels DIR          play map1.dat to map4.dat from DIR (pack.ini: name, targets)\n"
        "  --help                show this text\n"
        "  --version             show the version\n";
    return t;
}();

// GCC will not fold a null test of an inline variable's address when the sanitizers are on (the
// test build); the release build and clang hold it.
#if !(defined(__GNUC__) && !defined(__clang__) && defined(__SANITIZE_ADDRESS__))
static_assert(texts_detail::Complete(kTextNames) && texts_detail::Complete(kJapaneseTexts) &&
                  texts_detail::Complete(kEnglishTexts),
              "every text has a name and both languages");
#endif

// The table of a language.
const TextTable& TextsOf(Language language);
// A text in the language in force (GameLanguage()).
const char* Text(TextId id);
// A text in the given language.
const char* TextIn(Language language, TextId id);
