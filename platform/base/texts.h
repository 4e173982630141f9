// The game's texts in its two languages, one table each: Japanese, as the game was made, in the
// Shift-JIS (code page 932) bytes it shows and types, and English beside it. Text() gives a text
// in the language in force (platform/base/language.h); the game's boxes, the title, the settings
// screen and --help read it, the content tool paints the label and result pictures from it, and
// the tests compare against it. Each Japanese constant is the byte string of the text in the
// comment above it; a test converts them back.
#pragma once
#include <array>
#include <string>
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
// あそびかた
inline constexpr char kTextRowHowToPlay[] = "\x82\xa0\x82\xbb\x82\xd1\x82\xa9\x82\xbd";
// %d は画面に入りません：%d x %d で表示
inline constexpr char kTextWindowDoesNotFit[] = "%d \x82\xcd\x89\xe6\x96\xca\x82\xc9\x93\xfc\x82\xe8\x82\xdc\x82\xb9\x82\xf1\x81" "F%d x %d \x82\xc5\x95\x5c\x8e\xa6";
// でスタート！
inline constexpr char kTextOverPromptStart[] = "\x82\xc5\x83X\x83^\x81[\x83g\x81I";
// でつぎへ
inline constexpr char kTextOverPromptNext[] = "\x82\xc5\x82\xc2\x82\xac\x82\xd6";
// ボタン
inline constexpr char kTextOverButton[] = "\x83{\x83^\x83\x93";
// （
inline constexpr char kTextOverOpen[] = "\x81i";
// ）
inline constexpr char kTextOverClose[] = "\x81j";
// 　
inline constexpr char kTextOverGap[] = "\x81@";
// ・
inline constexpr char kTextOverAnd[] = "\x81" "E";
// あるく
inline constexpr char kTextOverWalk[] = "\x82\xa0\x82\xe9\x82\xad";
// ためて、はなすとジャンプ
inline constexpr char kTextOverJump[] = "\x82\xbd\x82\xdf\x82\xc4\x81" "A\x82\xcd\x82\xc8\x82\xb7\x82\xc6\x83W\x83\x83\x83\x93\x83v";
// せってい・ポーズ・あそびかた
inline constexpr char kTextOverSettingsPause[] = "\x82\xb9\x82\xc1\x82\xc4\x82\xa2\x81" "E\x83|\x81[\x83Y\x81" "E\x82\xa0\x82\xbb\x82\xd1\x82\xa9\x82\xbd";
// おわる
inline constexpr char kTextOverQuit[] = "\x82\xa8\x82\xed\x82\xe9";
// 全画面
inline constexpr char kTextOverFullscreen[] = "\x91S\x89\xe6\x96\xca";
// スクリーンショット
inline constexpr char kTextOverScreenshot[] = "\x83X\x83N\x83\x8a\x81[\x83\x93\x83V\x83\x87\x83" "b\x83g";
// パッド 
inline constexpr char kTextOverPad[] = "\x83p\x83" "b\x83h ";
// ルール：スコアを目標にぴったり合わせるとクリア。1点でも多いとやりなおし！
inline constexpr char kTextOverRule[] = "\x83\x8b\x81[\x83\x8b\x81" "F\x83X\x83R\x83" "A\x82\xf0\x96\xda\x95W\x82\xc9\x82\xd2\x82\xc1\x82\xbd\x82\xe8\x8d\x87\x82\xed\x82\xb9\x82\xe9\x82\xc6\x83N\x83\x8a\x83" "A\x81" "B1\x93_\x82\xc5\x82\xe0\x91\xbd\x82\xa2\x82\xc6\x82\xe2\x82\xe8\x82\xc8\x82\xa8\x82\xb5\x81I";
// スクリーンショットを保存しました：
inline constexpr char kTextOverScreenshotSaved[] = "\x83X\x83N\x83\x8a\x81[\x83\x93\x83V\x83\x87\x83" "b\x83g\x82\xf0\x95\xdb\x91\xb6\x82\xb5\x82\xdc\x82\xb5\x82\xbd\x81" "F";
// スコアを目標にぴったり合わせるとクリア。
inline constexpr char kTextHowRule1[] = "\x83X\x83R\x83" "A\x82\xf0\x96\xda\x95W\x82\xc9\x82\xd2\x82\xc1\x82\xbd\x82\xe8\x8d\x87\x82\xed\x82\xb9\x82\xe9\x82\xc6\x83N\x83\x8a\x83" "A\x81" "B";
// 1点でも多い・時間切れ・落ちるとやりなおし（ねこが1ぴき減る）。
inline constexpr char kTextHowRule2[] = "1\x93_\x82\xc5\x82\xe0\x91\xbd\x82\xa2\x81" "E\x8e\x9e\x8a\xd4\x90\xd8\x82\xea\x81" "E\x97\x8e\x82\xbf\x82\xe9\x82\xc6\x82\xe2\x82\xe8\x82\xc8\x82\xa8\x82\xb5\x81i\x82\xcb\x82\xb1\x82\xaa" "1\x82\xd2\x82\xab\x8c\xb8\x82\xe9\x81j\x81" "B";
// ねこがいなくなるとゲームオーバー。
inline constexpr char kTextHowRule3[] = "\x82\xcb\x82\xb1\x82\xaa\x82\xa2\x82\xc8\x82\xad\x82\xc8\x82\xe9\x82\xc6\x83Q\x81[\x83\x80\x83I\x81[\x83o\x81[\x81" "B";
// アイテム：
inline constexpr char kTextHowItems[] = "\x83" "A\x83" "C\x83" "e\x83\x80\x81" "F";
// 銅のコイン
inline constexpr char kTextItemCopperCoin[] = "\x93\xba\x82\xcc\x83R\x83" "C\x83\x93";
// 銀のコイン
inline constexpr char kTextItemSilverCoin[] = "\x8b\xe2\x82\xcc\x83R\x83" "C\x83\x93";
// 金のコイン
inline constexpr char kTextItemGoldCoin[] = "\x8b\xe0\x82\xcc\x83R\x83" "C\x83\x93";
// エメラルド
inline constexpr char kTextItemEmerald[] = "\x83G\x83\x81\x83\x89\x83\x8b\x83h";
// ルビーのハート
inline constexpr char kTextItemRubyHeart[] = "\x83\x8b\x83r\x81[\x82\xcc\x83n\x81[\x83g";
// 青い時計
inline constexpr char kTextItemBlueClock[] = "\x90\xc2\x82\xa2\x8e\x9e\x8cv";
// 緑の矢印
inline constexpr char kTextItemGreenArrows[] = "\x97\xce\x82\xcc\x96\xee\x88\xf3";
// つばさ
inline constexpr char kTextItemWings[] = "\x82\xc2\x82\xce\x82\xb3";
// 金の時計
inline constexpr char kTextItemGoldClock[] = "\x8b\xe0\x82\xcc\x8e\x9e\x8cv";
// バネ
inline constexpr char kTextItemSpring[] = "\x83o\x83l";
// ラッキーボックス
inline constexpr char kTextItemLuckyBox[] = "\x83\x89\x83" "b\x83L\x81[\x83{\x83" "b\x83N\x83X";
// 大きなラッキーボックス
inline constexpr char kTextItemBigLuckyBox[] = "\x91\xe5\x82\xab\x82\xc8\x83\x89\x83" "b\x83L\x81[\x83{\x83" "b\x83N\x83X";
// 「-100」の時計
inline constexpr char kTextItemMinusClock[] = "\x81u-100\x81v\x82\xcc\x8e\x9e\x8cv";
// +%d点
inline constexpr char kTextGivesPoint[] = "+%d\x93_";
// +%d点
inline constexpr char kTextGivesPoints[] = "+%d\x93_";
// 0から%d点
inline constexpr char kTextGivesRandomPoints[] = "0\x82\xa9\x82\xe7%d\x93_";
// 時間+%d
inline constexpr char kTextGivesTime[] = "\x8e\x9e\x8a\xd4+%d";
// 高くとべる
inline constexpr char kTextGivesHigherJump[] = "\x8d\x82\x82\xad\x82\xc6\x82\xd7\x82\xe9";
// 空中でもう1回ジャンプ
inline constexpr char kTextGivesAirJump[] = "\x8b\xf3\x92\x86\x82\xc5\x82\xe0\x82\xa4" "1\x89\xf1\x83W\x83\x83\x83\x93\x83v";
// はねる着地
inline constexpr char kTextGivesSpring[] = "\x82\xcd\x82\xcb\x82\xe9\x92\x85\x92n";
// 時間-%d
inline constexpr char kTextTakesTime[] = "\x8e\x9e\x8a\xd4-%d";
//  または 
inline constexpr char kTextHowOr[] = " \x82\xdc\x82\xbd\x82\xcd ";
// パッド %s
inline constexpr char kTextHowPadAlone[] = "\x83p\x83" "b\x83h %s";
// （パッド %s）
inline constexpr char kTextHowPadAfter[] = "\x81i\x83p\x83" "b\x83h %s\x81j";
// あるく：%s / %s
inline constexpr char kTextHowWalk[] = "\x82\xa0\x82\xe9\x82\xad\x81" "F%s / %s";
// ジャンプ：%s を押してためて、はなすとジャンプ
inline constexpr char kTextHowJump[] = "\x83W\x83\x83\x83\x93\x83v\x81" "F%s \x82\xf0\x89\x9f\x82\xb5\x82\xc4\x82\xbd\x82\xdf\x82\xc4\x81" "A\x82\xcd\x82\xc8\x82\xb7\x82\xc6\x83W\x83\x83\x83\x93\x83v";
// F1 か Start：この画面（ゲームは止まります）　おわる：%s
inline constexpr char kTextHowSettings[] = "F1 \x82\xa9 Start\x81" "F\x82\xb1\x82\xcc\x89\xe6\x96\xca\x81i\x83Q\x81[\x83\x80\x82\xcd\x8e~\x82\xdc\x82\xe8\x82\xdc\x82\xb7\x81j\x81@\x82\xa8\x82\xed\x82\xe9\x81" "F%s";
// Alt+Enter：全画面　F12：スクリーンショット　どのキーでも：もどる
inline constexpr char kTextHowMore[] = "Alt+Enter\x81" "F\x91S\x89\xe6\x96\xca\x81@F12\x81" "F\x83X\x83N\x83\x8a\x81[\x83\x93\x83V\x83\x87\x83" "b\x83g\x81@\x82\xc7\x82\xcc\x83L\x81[\x82\xc5\x82\xe0\x81" "F\x82\xe0\x82\xc7\x82\xe9";
// %s: 「%s」は%sではありません
inline constexpr char kTextMsgNotValue[] = "%s: \x81u%s\x81v\x82\xcd%s\x82\xc5\x82\xcd\x82\xa0\x82\xe8\x82\xdc\x82\xb9\x82\xf1";
// %s には値が要ります（%s）
inline constexpr char kTextMsgNeedsValue[] = "%s \x82\xc9\x82\xcd\x92l\x82\xaa\x97v\x82\xe8\x82\xdc\x82\xb7\x81i%s\x81j";
// 知らないオプションです: 「%s」
inline constexpr char kTextMsgUnknownOption[] = "\x92m\x82\xe7\x82\xc8\x82\xa2\x83I\x83v\x83V\x83\x87\x83\x93\x82\xc5\x82\xb7: \x81u%s\x81v";
// 1 から 16 の倍率
inline constexpr char kTextWantScale[] = "1 \x82\xa9\x82\xe7 16 \x82\xcc\x94{\x97\xa6";
// 0 から 1000 の毎秒のフレーム数
inline constexpr char kTextWantFps[] = "0 \x82\xa9\x82\xe7 1000 \x82\xcc\x96\x88\x95" "b\x82\xcc\x83t\x83\x8c\x81[\x83\x80\x90\x94";
// on、off、auto のどれか
inline constexpr char kTextWantVsync[] = "on\x81" "Aoff\x81" "Aauto \x82\xcc\x82\xc7\x82\xea\x82\xa9";
// 0 以上のフレーム数
inline constexpr char kTextWantFrames[] = "0 \x88\xc8\x8f\xe3\x82\xcc\x83t\x83\x8c\x81[\x83\x80\x90\x94";
// ファイル名
inline constexpr char kTextWantFile[] = "\x83t\x83@\x83" "C\x83\x8b\x96\xbc";
// ja、en、auto のどれか
inline constexpr char kTextWantLanguage[] = "ja\x81" "Aen\x81" "Aauto \x82\xcc\x82\xc7\x82\xea\x82\xa9";
// 10,20 のようなフレーム番号
inline constexpr char kTextWantFrameList[] = "10,20 \x82\xcc\x82\xe6\x82\xa4\x82\xc8\x83t\x83\x8c\x81[\x83\x80\x94\xd4\x8d\x86";
// 0 以上のフレーム番号
inline constexpr char kTextWantFrameNumber[] = "0 \x88\xc8\x8f\xe3\x82\xcc\x83t\x83\x8c\x81[\x83\x80\x94\xd4\x8d\x86";
// 設定 %s はフォルダで、ファイルではありません
inline constexpr char kTextMsgSettingsFolder[] = "\x90\xdd\x92\xe8 %s \x82\xcd\x83t\x83H\x83\x8b\x83_\x82\xc5\x81" "A\x83t\x83@\x83" "C\x83\x8b\x82\xc5\x82\xcd\x82\xa0\x82\xe8\x82\xdc\x82\xb9\x82\xf1";
// 設定 %s を読めません
inline constexpr char kTextMsgSettingsUnreadable[] = "\x90\xdd\x92\xe8 %s \x82\xf0\x93\xc7\x82\xdf\x82\xdc\x82\xb9\x82\xf1";
// 設定 %s: %s（使いません）
inline constexpr char kTextMsgSettingsProblem[] = "\x90\xdd\x92\xe8 %s: %s\x81i\x8eg\x82\xa2\x82\xdc\x82\xb9\x82\xf1\x81j";
// 設定 %s: ほかに %d 行を使いません
inline constexpr char kTextMsgSettingsMore[] = "\x90\xdd\x92\xe8 %s: \x82\xd9\x82\xa9\x82\xc9 %d \x8ds\x82\xf0\x8eg\x82\xa2\x82\xdc\x82\xb9\x82\xf1";
// 設定を保存できません: %s
inline constexpr char kTextMsgSettingsNotSaved[] = "\x90\xdd\x92\xe8\x82\xf0\x95\xdb\x91\xb6\x82\xc5\x82\xab\x82\xdc\x82\xb9\x82\xf1: %s";
// %d 行目: %s
inline constexpr char kTextSetLine[] = "%d \x8ds\x96\xda: %s";
// %s は「キー = 値」ではありません
inline constexpr char kTextSetNotKeyValue[] = "%s \x82\xcd\x81u\x83L\x81[ = \x92l\x81v\x82\xc5\x82\xcd\x82\xa0\x82\xe8\x82\xdc\x82\xb9\x82\xf1";
// %s は版の番号ではありません
inline constexpr char kTextSetNotVersion[] = "%s \x82\xcd\x94\xc5\x82\xcc\x94\xd4\x8d\x86\x82\xc5\x82\xcd\x82\xa0\x82\xe8\x82\xdc\x82\xb9\x82\xf1";
// 新しい版 (%s) が書いたファイルです。この版の知らない設定はそのまま残します
inline constexpr char kTextSetNewerVersion[] = "\x90V\x82\xb5\x82\xa2\x94\xc5 (%s) \x82\xaa\x8f\x91\x82\xa2\x82\xbd\x83t\x83@\x83" "C\x83\x8b\x82\xc5\x82\xb7\x81" "B\x82\xb1\x82\xcc\x94\xc5\x82\xcc\x92m\x82\xe7\x82\xc8\x82\xa2\x90\xdd\x92\xe8\x82\xcd\x82\xbb\x82\xcc\x82\xdc\x82\xdc\x8e" "c\x82\xb5\x82\xdc\x82\xb7";
// 版の行がありません。版 %d として読みます
inline constexpr char kTextSetNoVersion[] = "\x94\xc5\x82\xcc\x8ds\x82\xaa\x82\xa0\x82\xe8\x82\xdc\x82\xb9\x82\xf1\x81" "B\x94\xc5 %d \x82\xc6\x82\xb5\x82\xc4\x93\xc7\x82\xdd\x82\xdc\x82\xb7";
// %s は前にも設定されています。最初のものを使います
inline constexpr char kTextSetSetBefore[] = "%s \x82\xcd\x91O\x82\xc9\x82\xe0\x90\xdd\x92\xe8\x82\xb3\x82\xea\x82\xc4\x82\xa2\x82\xdc\x82\xb7\x81" "B\x8d\xc5\x8f\x89\x82\xcc\x82\xe0\x82\xcc\x82\xf0\x8eg\x82\xa2\x82\xdc\x82\xb7";
// 知らない設定です: %s
inline constexpr char kTextSetUnknown[] = "\x92m\x82\xe7\x82\xc8\x82\xa2\x90\xdd\x92\xe8\x82\xc5\x82\xb7: %s";
// %s は %s の値ではありません
inline constexpr char kTextSetNotValueFor[] = "%s \x82\xcd %s \x82\xcc\x92l\x82\xc5\x82\xcd\x82\xa0\x82\xe8\x82\xdc\x82\xb9\x82\xf1";
// %s を使いません: %s
inline constexpr char kTextMsgContentRefused[] = "%s \x82\xf0\x8eg\x82\xa2\x82\xdc\x82\xb9\x82\xf1: %s";
// 読めません: %s
inline constexpr char kTextWhyCannotRead[] = "\x93\xc7\x82\xdf\x82\xdc\x82\xb9\x82\xf1: %s";
// フォルダです
inline constexpr char kTextWhyFolder[] = "\x83t\x83H\x83\x8b\x83_\x82\xc5\x82\xb7";
// 普通のファイルではありません（FIFO、ソケット、デバイス）
inline constexpr char kTextWhyNotRegular[] = "\x95\x81\x92\xca\x82\xcc\x83t\x83@\x83" "C\x83\x8b\x82\xc5\x82\xcd\x82\xa0\x82\xe8\x82\xdc\x82\xb9\x82\xf1\x81iFIFO\x81" "A\x83\x5c\x83P\x83" "b\x83g\x81" "A\x83" "f\x83o\x83" "C\x83X\x81j";
// %s バイトあり、許される %s バイトより大きいです
inline constexpr char kTextWhyTooLarge[] = "%s \x83o\x83" "C\x83g\x82\xa0\x82\xe8\x81" "A\x8b\x96\x82\xb3\x82\xea\x82\xe9 %s \x83o\x83" "C\x83g\x82\xe6\x82\xe8\x91\xe5\x82\xab\x82\xa2\x82\xc5\x82\xb7";
// 読んでいる間に大きくなりました
inline constexpr char kTextWhyGrew[] = "\x93\xc7\x82\xf1\x82\xc5\x82\xa2\x82\xe9\x8a\xd4\x82\xc9\x91\xe5\x82\xab\x82\xad\x82\xc8\x82\xe8\x82\xdc\x82\xb5\x82\xbd";
// ありません
inline constexpr char kTextDamageMissing[] = "\x82\xa0\x82\xe8\x82\xdc\x82\xb9\x82\xf1";
// 開けません: %s
inline constexpr char kTextDamageCannotOpen[] = "\x8aJ\x82\xaf\x82\xdc\x82\xb9\x82\xf1: %s";
// 空です
inline constexpr char kTextDamageEmpty[] = "\x8b\xf3\x82\xc5\x82\xb7";
// BMP の絵ではありません
inline constexpr char kTextDamageNotPicture[] = "BMP \x82\xcc\x8aG\x82\xc5\x82\xcd\x82\xa0\x82\xe8\x82\xdc\x82\xb9\x82\xf1";
// 標準 MIDI ファイルではありません
inline constexpr char kTextDamageNotTune[] = "\x95W\x8f\x80 MIDI \x83t\x83@\x83" "C\x83\x8b\x82\xc5\x82\xcd\x82\xa0\x82\xe8\x82\xdc\x82\xb9\x82\xf1";
// RIFF WAVE の音ではありません
inline constexpr char kTextDamageNotSound[] = "RIFF WAVE \x82\xcc\x89\xb9\x82\xc5\x82\xcd\x82\xa0\x82\xe8\x82\xdc\x82\xb9\x82\xf1";
// ステージではありません: 大きさのバイトは %s x %s マスで、マス目は 100 x 50 です
inline constexpr char kTextDamageNotLevel[] = "\x83X\x83" "e\x81[\x83W\x82\xc5\x82\xcd\x82\xa0\x82\xe8\x82\xdc\x82\xb9\x82\xf1: \x91\xe5\x82\xab\x82\xb3\x82\xcc\x83o\x83" "C\x83g\x82\xcd %s x %s \x83}\x83X\x82\xc5\x81" "A\x83}\x83X\x96\xda\x82\xcd 100 x 50 \x82\xc5\x82\xb7";
// 途中で切れています: %s バイトしかありません（ヘッダーでは %s バイト）
inline constexpr char kTextDamageCutShort[] = "\x93r\x92\x86\x82\xc5\x90\xd8\x82\xea\x82\xc4\x82\xa2\x82\xdc\x82\xb7: %s \x83o\x83" "C\x83g\x82\xb5\x82\xa9\x82\xa0\x82\xe8\x82\xdc\x82\xb9\x82\xf1\x81i\x83w\x83" "b\x83_\x81[\x82\xc5\x82\xcd %s \x83o\x83" "C\x83g\x81j";
// %s バイトです。ステージは 20002 バイトです
inline constexpr char kTextDamageLevelLength[] = "%s \x83o\x83" "C\x83g\x82\xc5\x82\xb7\x81" "B\x83X\x83" "e\x81[\x83W\x82\xcd 20002 \x83o\x83" "C\x83g\x82\xc5\x82\xb7";
// %s にゲームのデータがありません。./play で作るか、cmake --build build --target wl_data で作って build/whiskerleap を起動してください
inline constexpr char kTextMsgNoGameData[] = "%s \x82\xc9\x83Q\x81[\x83\x80\x82\xcc\x83" "f\x81[\x83^\x82\xaa\x82\xa0\x82\xe8\x82\xdc\x82\xb9\x82\xf1\x81" "B./play \x82\xc5\x8d\xec\x82\xe9\x82\xa9\x81" "Acmake --build build --target wl_data \x82\xc5\x8d\xec\x82\xc1\x82\xc4 build/whiskerleap \x82\xf0\x8bN\x93\xae\x82\xb5\x82\xc4\x82\xad\x82\xbe\x82\xb3\x82\xa2";
//  か 
inline constexpr char kTextMsgListOr[] = " \x82\xa9 ";
// 画面 %s を保存できません: %s
inline constexpr char kTextMsgScreenshotNotSaved[] = "\x89\xe6\x96\xca %s \x82\xf0\x95\xdb\x91\xb6\x82\xc5\x82\xab\x82\xdc\x82\xb9\x82\xf1: %s";
// ステージのファイル
inline constexpr char kTextWantLevelFile[] = "\x83X\x83" "e\x81[\x83W\x82\xcc\x83t\x83@\x83" "C\x83\x8b";
// 1 から 99999 の目標の点
inline constexpr char kTextWantTarget[] = "1 \x82\xa9\x82\xe7 99999 \x82\xcc\x96\xda\x95W\x82\xcc\x93_";
// ステージのファイルのフォルダ
inline constexpr char kTextWantLevelsDir[] = "\x83X\x83" "e\x81[\x83W\x82\xcc\x83t\x83@\x83" "C\x83\x8b\x82\xcc\x83t\x83H\x83\x8b\x83_";
// 列%d 行%d
inline constexpr char kTextEditStatusCell[] = "\x97\xf1%d \x8ds%d";
// 目標 %d　確かなアイテムの合計 %d
inline constexpr char kTextEditStatusTarget[] = "\x96\xda\x95W %d\x81@\x8am\x82\xa9\x82\xc8\x83" "A\x83" "C\x83" "e\x83\x80\x82\xcc\x8d\x87\x8cv %d";
// 運に関係なく目標ちょうどにできる
inline constexpr char kTextEditVerdictAlways[] = "\x89^\x82\xc9\x8a\xd6\x8cW\x82\xc8\x82\xad\x96\xda\x95W\x82\xbf\x82\xe5\x82\xa4\x82\xc7\x82\xc9\x82\xc5\x82\xab\x82\xe9";
// 確かなアイテムで目標ちょうどにできない
inline constexpr char kTextEditVerdictUnmakeable[] = "\x8am\x82\xa9\x82\xc8\x83" "A\x83" "C\x83" "e\x83\x80\x82\xc5\x96\xda\x95W\x82\xbf\x82\xe5\x82\xa4\x82\xc7\x82\xc9\x82\xc5\x82\xab\x82\xc8\x82\xa2";
// 運しだいで目標ちょうどにできなくなる：%s
inline constexpr char kTextEditVerdictLuck[] = "\x89^\x82\xb5\x82\xbe\x82\xa2\x82\xc5\x96\xda\x95W\x82\xbf\x82\xe5\x82\xa4\x82\xc7\x82\xc9\x82\xc5\x82\xab\x82\xc8\x82\xad\x82\xc8\x82\xe9\x81" "F%s";
// （未保存）
inline constexpr char kTextEditUnsavedMark[] = "\x81i\x96\xa2\x95\xdb\x91\xb6\x81j";
// 新しいレベル
inline constexpr char kTextEditNewLevel[] = "\x90V\x82\xb5\x82\xa2\x83\x8c\x83x\x83\x8b";
// かべ（見えないブロック）
inline constexpr char kTextEditPieceSolid[] = "\x82\xa9\x82\xd7\x81i\x8c\xa9\x82\xa6\x82\xc8\x82\xa2\x83u\x83\x8d\x83" "b\x83N\x81j";
// 地面 %d
inline constexpr char kTextEditPieceGround[] = "\x92n\x96\xca %d";
// 飾り %d
inline constexpr char kTextEditPieceScenery[] = "\x8f\xfc\x82\xe8 %d";
// 保存しました：%s
inline constexpr char kTextEditSaved[] = "\x95\xdb\x91\xb6\x82\xb5\x82\xdc\x82\xb5\x82\xbd\x81" "F%s";
// 保存できませんでした：%s
inline constexpr char kTextEditNotSaved[] = "\x95\xdb\x91\xb6\x82\xc5\x82\xab\x82\xdc\x82\xb9\x82\xf1\x82\xc5\x82\xb5\x82\xbd\x81" "F%s";
// ねこのスタート地点がかべの中になります
inline constexpr char kTextEditStartInWall[] = "\x82\xcb\x82\xb1\x82\xcc\x83X\x83^\x81[\x83g\x92n\x93_\x82\xaa\x82\xa9\x82\xd7\x82\xcc\x92\x86\x82\xc9\x82\xc8\x82\xe8\x82\xdc\x82\xb7";
// スタート地点を動かしました
inline constexpr char kTextEditStartMoved[] = "\x83X\x83^\x81[\x83g\x92n\x93_\x82\xf0\x93\xae\x82\xa9\x82\xb5\x82\xdc\x82\xb5\x82\xbd";
// もとに戻すものはありません
inline constexpr char kTextEditNothingToUndo[] = "\x82\xe0\x82\xc6\x82\xc9\x96\xdf\x82\xb7\x82\xe0\x82\xcc\x82\xcd\x82\xa0\x82\xe8\x82\xdc\x82\xb9\x82\xf1";
// やり直すものはありません
inline constexpr char kTextEditNothingToRedo[] = "\x82\xe2\x82\xe8\x92\xbc\x82\xb7\x82\xe0\x82\xcc\x82\xcd\x82\xa0\x82\xe8\x82\xdc\x82\xb9\x82\xf1";
// クリア！
inline constexpr char kTextEditTrialCleared[] = "\x83N\x83\x8a\x83" "A\x81I";
// 点数が多すぎます
inline constexpr char kTextEditTrialOver[] = "\x93_\x90\x94\x82\xaa\x91\xbd\x82\xb7\x82\xac\x82\xdc\x82\xb7";
// 時間切れ
inline constexpr char kTextEditTrialTimeUp[] = "\x8e\x9e\x8a\xd4\x90\xd8\x82\xea";
// ミス
inline constexpr char kTextEditTrialFell[] = "\x83~\x83X";
// ためしプレイをやめました
inline constexpr char kTextEditTrialStopped[] = "\x82\xbd\x82\xdf\x82\xb5\x83v\x83\x8c\x83" "C\x82\xf0\x82\xe2\x82\xdf\x82\xdc\x82\xb5\x82\xbd";
// F1:エディタのキー
inline constexpr char kTextEditHint[] = "F1:\x83G\x83" "f\x83" "B\x83^\x82\xcc\x83L\x81[";
// 保存していない変更があります。Enter:保存して終わる　Escape:保存せずに終わる　ほかのキー:つづける
inline constexpr char kTextEditAskLeave[] = "\x95\xdb\x91\xb6\x82\xb5\x82\xc4\x82\xa2\x82\xc8\x82\xa2\x95\xcf\x8dX\x82\xaa\x82\xa0\x82\xe8\x82\xdc\x82\xb7\x81" "BEnter:\x95\xdb\x91\xb6\x82\xb5\x82\xc4\x8fI\x82\xed\x82\xe9\x81@Escape:\x95\xdb\x91\xb6\x82\xb9\x82\xb8\x82\xc9\x8fI\x82\xed\x82\xe9\x81@\x82\xd9\x82\xa9\x82\xcc\x83L\x81[:\x82\xc2\x82\xc3\x82\xaf\x82\xe9";
// 前回保存されなかった変更が残っています。Enter:とりもどす　Delete:すてる
inline constexpr char kTextEditAskRecovery[] = "\x91O\x89\xf1\x95\xdb\x91\xb6\x82\xb3\x82\xea\x82\xc8\x82\xa9\x82\xc1\x82\xbd\x95\xcf\x8dX\x82\xaa\x8e" "c\x82\xc1\x82\xc4\x82\xa2\x82\xdc\x82\xb7\x81" "BEnter:\x82\xc6\x82\xe8\x82\xe0\x82\xc7\x82\xb7\x81@Delete:\x82\xb7\x82\xc4\x82\xe9";
// 前回の変更をとりもどしました
inline constexpr char kTextEditRecoveryTaken[] = "\x91O\x89\xf1\x82\xcc\x95\xcf\x8dX\x82\xf0\x82\xc6\x82\xe8\x82\xe0\x82\xc7\x82\xb5\x82\xdc\x82\xb5\x82\xbd";
// レベルエディタのキー（どれかのキーでもどる）
inline constexpr char kTextEditHelpTitle[] = "\x83\x8c\x83x\x83\x8b\x83G\x83" "f\x83" "B\x83^\x82\xcc\x83L\x81[\x81i\x82\xc7\x82\xea\x82\xa9\x82\xcc\x83L\x81[\x82\xc5\x82\xe0\x82\xc7\x82\xe9\x81j";
// 矢印・スティック・マウス：カーソルを動かす
inline constexpr char kTextEditHelpMove[] = "\x96\xee\x88\xf3\x81" "E\x83X\x83" "e\x83" "B\x83" "b\x83N\x81" "E\x83}\x83" "E\x83X\x81" "F\x83J\x81[\x83\x5c\x83\x8b\x82\xf0\x93\xae\x82\xa9\x82\xb7";
// Space・パッドA・左クリック：えらんだものを置く
inline constexpr char kTextEditHelpPlace[] = "Space\x81" "E\x83p\x83" "b\x83hA\x81" "E\x8d\xb6\x83N\x83\x8a\x83" "b\x83N\x81" "F\x82\xa6\x82\xe7\x82\xf1\x82\xbe\x82\xe0\x82\xcc\x82\xf0\x92u\x82\xad";
// Delete・パッドB・右クリック：マスを空にする
inline constexpr char kTextEditHelpClear[] = "Delete\x81" "E\x83p\x83" "b\x83hB\x81" "E\x89" "E\x83N\x83\x8a\x83" "b\x83N\x81" "F\x83}\x83X\x82\xf0\x8b\xf3\x82\xc9\x82\xb7\x82\xe9";
// Tab / Shift+Tab・ホイール・LB/RB：置くものをえらぶ
inline constexpr char kTextEditHelpChoose[] = "Tab / Shift+Tab\x81" "E\x83z\x83" "C\x81[\x83\x8b\x81" "ELB/RB\x81" "F\x92u\x82\xad\x82\xe0\x82\xcc\x82\xf0\x82\xa6\x82\xe7\x82\xd4";
// Shiftを押しながら：四角くうめる
inline constexpr char kTextEditHelpRectangle[] = "Shift\x82\xf0\x89\x9f\x82\xb5\x82\xc8\x82\xaa\x82\xe7\x81" "F\x8el\x8ap\x82\xad\x82\xa4\x82\xdf\x82\xe9";
// Ctrl+Z：もとに戻す　Ctrl+Y：やり直す
inline constexpr char kTextEditHelpUndo[] = "Ctrl+Z\x81" "F\x82\xe0\x82\xc6\x82\xc9\x96\xdf\x82\xb7\x81@Ctrl+Y\x81" "F\x82\xe2\x82\xe8\x92\xbc\x82\xb7";
// Ctrl+S：保存
inline constexpr char kTextEditHelpSave[] = "Ctrl+S\x81" "F\x95\xdb\x91\xb6";
// S：ねこのスタート地点をカーソルへ
inline constexpr char kTextEditHelpStart[] = "S\x81" "F\x82\xcb\x82\xb1\x82\xcc\x83X\x83^\x81[\x83g\x92n\x93_\x82\xf0\x83J\x81[\x83\x5c\x83\x8b\x82\xd6";
// F5：スタートから　F6：カーソルから　ためしプレイ（Escapeでもどる）
inline constexpr char kTextEditHelpTrial[] = "F5\x81" "F\x83X\x83^\x81[\x83g\x82\xa9\x82\xe7\x81@F6\x81" "F\x83J\x81[\x83\x5c\x83\x8b\x82\xa9\x82\xe7\x81@\x82\xbd\x82\xdf\x82\xb5\x83v\x83\x8c\x83" "C\x81iEscape\x82\xc5\x82\xe0\x82\xc7\x82\xe9\x81j";
// Escape：エディタを終わる
inline constexpr char kTextEditHelpLeave[] = "Escape\x81" "F\x83G\x83" "f\x83" "B\x83^\x82\xf0\x8fI\x82\xed\x82\xe9";
// レベルパック「%s」では遊べないので、ゲームのレベルで遊びます
inline constexpr char kTextMsgPackNotPlayed[] = "\x83\x8c\x83x\x83\x8b\x83p\x83" "b\x83N\x81u%s\x81v\x82\xc5\x82\xcd\x97V\x82\xd7\x82\xc8\x82\xa2\x82\xcc\x82\xc5\x81" "A\x83Q\x81[\x83\x80\x82\xcc\x83\x8c\x83x\x83\x8b\x82\xc5\x97V\x82\xd1\x82\xdc\x82\xb7";
// レベル
inline constexpr char kTextRowLevels[] = "\x83\x8c\x83x\x83\x8b";
// ゲームのレベル
inline constexpr char kTextValueGameLevels[] = "\x83Q\x81[\x83\x80\x82\xcc\x83\x8c\x83x\x83\x8b";
// （遊べません）
inline constexpr char kTextValuePackNotPlayed[] = "\x81i\x97V\x82\xd7\x82\xdc\x82\xb9\x82\xf1\x81j";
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
//   --trace=startup       起動の内訳 (ミリ秒) をエラー出力に書く
//   --screenshot-at N,..  並べたフレームのあとで画面を保存する
//   --rgb555              ヘッドレスの裏画面を RGB555 にする
//   --settings FILE       設定を FILE から読み、FILE に保存する
//   --language ja|en      この実行の言語 (auto: システムの言語)
//   --check-level FILE    レベルのファイルを調べて終わる (--target N: 目標の点)
//   --levels DIR          DIR の map1.dat から map4.dat で遊ぶ (pack.ini: 名前と目標)
//   --edit FILE|1-4       レベルエディタでFILEを開く (1-4: ゲームのレベルの写し)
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
    "  --trace=startup       \x8bN\x93\xae\x82\xcc\x93\xe0\x96\xf3 (\x83~\x83\x8a\x95" "b) \x82\xf0\x83G\x83\x89\x81[\x8fo\x97\xcd\x82\xc9\x8f\x91\x82\xad\x0a"
    "  --screenshot-at N,..  \x95\xc0\x82\xd7\x82\xbd\x83t\x83\x8c\x81[\x83\x80\x82\xcc\x82\xa0\x82\xc6\x82\xc5\x89\xe6\x96\xca\x82\xf0\x95\xdb\x91\xb6\x82\xb7\x82\xe9\x0a"
    "  --rgb555              \x83w\x83" "b\x83h\x83\x8c\x83X\x82\xcc\x97\xa0\x89\xe6\x96\xca\x82\xf0 RGB555 \x82\xc9\x82\xb7\x82\xe9\x0a"
    "  --settings FILE       \x90\xdd\x92\xe8\x82\xf0 FILE \x82\xa9\x82\xe7\x93\xc7\x82\xdd\x81" "AFILE \x82\xc9\x95\xdb\x91\xb6\x82\xb7\x82\xe9\x0a"
    "  --language ja|en      \x82\xb1\x82\xcc\x8e\xc0\x8ds\x82\xcc\x8c\xbe\x8c\xea (auto: \x83V\x83X\x83" "e\x83\x80\x82\xcc\x8c\xbe\x8c\xea)\x0a"
    "  --check-level FILE    \x83\x8c\x83x\x83\x8b\x82\xcc\x83t\x83@\x83" "C\x83\x8b\x82\xf0\x92\xb2\x82\xd7\x82\xc4\x8fI\x82\xed\x82\xe9 (--target N: \x96\xda\x95W\x82\xcc\x93_)\x0a"
    "  --levels DIR          DIR \x82\xcc map1.dat \x82\xa9\x82\xe7 map4.dat \x82\xc5\x97V\x82\xd4 (pack.ini: \x96\xbc\x91O\x82\xc6\x96\xda\x95W)\x0a"
    "  --edit FILE|1-4       \x83\x8c\x83x\x83\x8b\x83G\x83" "f\x83" "B\x83^\x82\xc5" "FILE\x82\xf0\x8aJ\x82\xad (1-4: \x83Q\x81[\x83\x80\x82\xcc\x83\x8c\x83x\x83\x8b\x82\xcc\x8e\xca\x82\xb5)\x0a"
    "  --help                \x82\xb1\x82\xcc\x90\xe0\x96\xbe\x82\xf0\x95\x5c\x8e\xa6\x82\xb7\x82\xe9\x0a"
    "  --version             \x94\xc5\x82\xf0\x95\x5c\x8e\xa6\x82\xb7\x82\xe9\x0a"
;
// clang-format on

// Every text, by what it says. The picture scripts of the content tool name them by kTextNames.
enum class TextId : int {
    // The first enumerator is 0 and none is given a value of its own, so they run on by one and
    // serve directly as positions in every TextTable: ErrorCaption is 0, DisplayInitFailed 1,
    // SoundInitFailed 2. A new text may go at any place before Count, but it then needs a line in
    // kTextNames, in kJapaneseTexts and in kEnglishTexts, or the static_assert at the end of the
    // tables stops the build.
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
    // The order here need not follow the order of the constants above: kTextTitleMessage stands
    // before kTextDirectSoundCreateFailed there, and the two are the other way round here. The
    // tables join an id to its text by name. kFontFaceName has no id at all, so it cannot be
    // reached through Text() and is used by its own name, whatever the language.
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
    // The texts of the settings screen start here. Row texts name a line, Value texts are what can
    // stand against it, and Column texts head the table of controls. They are separate ids so that
    // each language can word and space the pieces by itself.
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
    // This text and PressPadFor are patterns with one %s each, not finished sentences. Drawn as
    // they are they would show the percent sign, so whoever reads them with Text() must fill them
    // in, with a name in the same encoding as the pattern.
    PressKeyFor,
    PressPadFor,
    NotSaved,
    // The one text here made of many lines, each with its own line end. Adding or changing an
    // option means editing both languages: the completeness check sees only that a text exists,
    // not that the two list the same options.
    Usage,
    RowHowToPlay,
    // Where a text takes values, both languages must take the same number, of the same types and
    // in the same order. The caller passes one argument list whichever language is in force, and
    // vsnprintf believes the pattern: a %s where an int was passed is undefined behaviour. Nothing
    // in this header checks that, so compare the two entries by eye when changing one.
    WindowDoesNotFit,
    // From here the texts are mostly pieces of a line rather than whole lines: brackets, gaps,
    // separators and short verbs. Their blanks and punctuation are part of the text, so trimming
    // them or adding blanks where they are joined changes the result in one language or the other.
    OverPromptStart,
    OverPromptNext,
    OverButton,
    OverOpen,
    OverClose,
    OverGap,
    OverAnd,
    OverWalk,
    OverJump,
    OverSettingsPause,
    OverQuit,
    OverFullscreen,
    OverScreenshot,
    OverPad,
    OverRule,
    OverScreenshotSaved,
    HowRule1,
    HowRule2,
    HowRule3,
    HowItems,
    ItemCopperCoin,
    ItemSilverCoin,
    ItemGoldCoin,
    ItemEmerald,
    ItemRubyHeart,
    ItemBlueClock,
    ItemGreenArrows,
    ItemWings,
    ItemGoldClock,
    ItemSpring,
    ItemLuckyBox,
    ItemBigLuckyBox,
    ItemMinusClock,
    // Singular and plural are two ids because English needs both. The choice by number is the
    // caller's; neither the table nor MessageText looks at the value being filled in.
    GivesPoint,
    GivesPoints,
    GivesRandomPoints,
    GivesTime,
    GivesHigherJump,
    GivesAirJump,
    GivesSpring,
    TakesTime,
    HowOr,
    HowPadAlone,
    HowPadAfter,
    HowWalk,
    HowJump,
    HowSettings,
    HowMore,
    // Texts for the error output. PrintMessage puts "whiskerleap: " before them and a line end
    // after them, so they carry neither. What is filled in must already be in the console's code,
    // because FormatIn converts only the pattern: a raw Japanese text from Text() put into a %s
    // would leave code page bytes in a UTF-8 line. A text nested in another should therefore come
    // from MessageText.
    MsgNotValue,
    MsgNeedsValue,
    MsgUnknownOption,
    // The Want texts are noun phrases without a capital or a full stop, so that they can stand
    // inside another sentence. "a file name" fits both after "is not" in MsgNotValue and between
    // the brackets of MsgNeedsValue; a full sentence would fit neither.
    WantScale,
    WantFps,
    WantVsync,
    WantFrames,
    WantFile,
    WantLanguage,
    WantFrameList,
    WantFrameNumber,
    MsgSettingsFolder,
    MsgSettingsUnreadable,
    MsgSettingsProblem,
    MsgSettingsMore,
    MsgSettingsNotSaved,
    // A wrapper for the Set texts that follow: it takes the line's number as an int and then a
    // finished text. The inner text has to be filled in first, since vsnprintf does not look for
    // further conversions inside a string it inserts.
    SetLine,
    SetNotKeyValue,
    SetNotVersion,
    SetNewerVersion,
    SetNoVersion,
    SetSetBefore,
    SetUnknown,
    SetNotValueFor,
    MsgContentRefused,
    // The Why texts and the Damage texts below are reasons, worded to come after a colon. In
    // English they speak of the file as "it", so the sentence around them has to name the file.
    WhyCannotRead,
    WhyFolder,
    WhyNotRegular,
    WhyTooLarge,
    WhyGrew,
    DamageMissing,
    DamageCannotOpen,
    DamageEmpty,
    DamageNotPicture,
    DamageNotTune,
    DamageNotSound,
    DamageNotLevel,
    DamageCutShort,
    DamageLevelLength,
    MsgNoGameData,
    MsgListOr,
    MsgScreenshotNotSaved,
    WantLevelFile,
    WantTarget,
    WantLevelsDir,
    // The level editor's texts start here. Several are patterns taking ints (cells, targets, tile
    // numbers) and others take one string, so the argument types have to be looked up for each id
    // before a call is written.
    EditStatusCell,
    EditStatusTarget,
    EditVerdictAlways,
    EditVerdictUnmakeable,
    EditVerdictLuck,
    EditUnsavedMark,
    EditNewLevel,
    EditPieceSolid,
    EditPieceGround,
    EditPieceScenery,
    EditSaved,
    EditNotSaved,
    EditStartInWall,
    EditStartMoved,
    EditNothingToUndo,
    EditNothingToRedo,
    // The ways a trial play can end, each with its own text: cleared, too many points, time up,
    // missed or stopped. The first has the same Japanese bytes as ResultCleared but is a separate
    // id, because its English is written in lower case here.
    EditTrialCleared,
    EditTrialOver,
    EditTrialTimeUp,
    EditTrialFell,
    EditTrialStopped,
    EditHint,
    EditAskLeave,
    EditAskRecovery,
    EditRecoveryTaken,
    // One line of the editor's help for each id. The keys are spelled out inside the texts, so
    // giving an action another key means changing the line here in both languages as well; nothing
    // ties these strings to the key handling.
    EditHelpTitle,
    EditHelpMove,
    EditHelpPlace,
    EditHelpClear,
    EditHelpChoose,
    EditHelpRectangle,
    EditHelpUndo,
    EditHelpSave,
    EditHelpStart,
    EditHelpTrial,
    EditHelpLeave,
    // These last four ids stand at the end of the numbering, 192 to 195, while their assignments
    // stand in the middle of each table, after Usage. That is harmless because every assignment
    // names its id. An enumerator put in before them only shifts their numbers, and the tables
    // follow at the next build.
    MsgPackNotPlayed,
    RowLevels,
    ValueGameLevels,
    ValuePackNotPlayed,
    // Not a text but the end mark: its value is the number of enumerators before it, 196 at
    // present. It must stay last. An id added after it would get an index beyond the end of the
    // tables, and Count itself must not be passed to Text() or TextIn(), which index without a
    // range check.
    Count
};
// The size of every TextTable, taken from the enumeration so that the two cannot drift apart:
// adding one id before Count makes it 197 and leaves one more null entry in each table until that
// entry is written.
inline constexpr int kTextCount = static_cast<int>(TextId::Count);
using TextTable = std::array<const char*, kTextCount>;

namespace texts_detail {
// A scoped enumeration does not turn into an index by itself, so the tables go through this cast.
// It is constexpr because the tables are built while compiling. There is no range check here, but
// an index outside the array would make the table's initialiser no constant expression, and so an
// error in the build.
constexpr int At(TextId id) { return static_cast<int>(id); }
// Tells whether every entry was assigned, relying on the tables starting out full of null
// pointers. It asks only whether a pointer is there: an empty string passes, and so do two texts
// assigned to each other's ids or a pattern whose conversions differ from those of the other
// language. Those remain for the tests and the eye.
constexpr bool Complete(const TextTable& table) {
    // Goes through all kTextCount entries, so an id added to the enumeration is covered without a
    // change here. One null is enough to fail; the static_assert then says that something is
    // missing but not which id, so look at the ids added last.
    for (const char* text : table)
        if (!text) return false;
    // Reached only when no entry was null. The answer is needed while compiling, which is why the
    // function is constexpr and the three tables it is given are constexpr too.
    return true;
}
} // namespace texts_detail

// The names the picture scripts use ("LabelTime"), in the order of TextId.
inline constexpr TextTable kTextNames = [] {
    // The empty braces matter: they set all the pointers to null, and null is what Complete()
    // takes as "not written". An entry forgotten below thus stays null and is found in the build,
    // rather than being read later as a stray pointer.
    TextTable t{};
    using texts_detail::At;
    // The string repeats the enumerator's spelling by hand, so renaming an id means changing both
    // sides of the line, and the picture scripts that use the old name. Since all tables share the
    // same indices, the position at which a name is found here is also the position of its text in
    // kJapaneseTexts and kEnglishTexts.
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
    // An example of the link: a script that says "LabelTime" means entry 23, which holds the
    // Japanese for "time" in one table and "TIME" in the other. The script therefore needs no
    // knowledge of the language or of the number, which moves when ids are put in before it.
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
    // From here the assignments leave the order of the enumeration: this writes entry 192 right
    // after Usage, which is entry 60. Only the id on the left decides the place, so lines can be
    // moved freely, but a new line should go to the same spot in all three tables to keep them
    // easy to compare.
    t[At(TextId::MsgPackNotPlayed)] = "MsgPackNotPlayed";
    t[At(TextId::RowLevels)] = "RowLevels";
    t[At(TextId::ValueGameLevels)] = "ValueGameLevels";
    t[At(TextId::ValuePackNotPlayed)] = "ValuePackNotPlayed";
    t[At(TextId::EditStatusCell)] = "EditStatusCell";
    t[At(TextId::EditStatusTarget)] = "EditStatusTarget";
    t[At(TextId::EditVerdictAlways)] = "EditVerdictAlways";
    t[At(TextId::EditVerdictUnmakeable)] = "EditVerdictUnmakeable";
    t[At(TextId::EditVerdictLuck)] = "EditVerdictLuck";
    t[At(TextId::EditUnsavedMark)] = "EditUnsavedMark";
    t[At(TextId::EditNewLevel)] = "EditNewLevel";
    t[At(TextId::EditPieceSolid)] = "EditPieceSolid";
    t[At(TextId::EditPieceGround)] = "EditPieceGround";
    t[At(TextId::EditPieceScenery)] = "EditPieceScenery";
    t[At(TextId::EditSaved)] = "EditSaved";
    t[At(TextId::EditNotSaved)] = "EditNotSaved";
    t[At(TextId::EditStartInWall)] = "EditStartInWall";
    t[At(TextId::EditStartMoved)] = "EditStartMoved";
    t[At(TextId::EditNothingToUndo)] = "EditNothingToUndo";
    t[At(TextId::EditNothingToRedo)] = "EditNothingToRedo";
    t[At(TextId::EditTrialCleared)] = "EditTrialCleared";
    t[At(TextId::EditTrialOver)] = "EditTrialOver";
    t[At(TextId::EditTrialTimeUp)] = "EditTrialTimeUp";
    t[At(TextId::EditTrialFell)] = "EditTrialFell";
    t[At(TextId::EditTrialStopped)] = "EditTrialStopped";
    t[At(TextId::EditHint)] = "EditHint";
    t[At(TextId::EditAskLeave)] = "EditAskLeave";
    t[At(TextId::EditAskRecovery)] = "EditAskRecovery";
    t[At(TextId::EditRecoveryTaken)] = "EditRecoveryTaken";
    t[At(TextId::EditHelpTitle)] = "EditHelpTitle";
    t[At(TextId::EditHelpMove)] = "EditHelpMove";
    t[At(TextId::EditHelpPlace)] = "EditHelpPlace";
    t[At(TextId::EditHelpClear)] = "EditHelpClear";
    t[At(TextId::EditHelpChoose)] = "EditHelpChoose";
    t[At(TextId::EditHelpRectangle)] = "EditHelpRectangle";
    t[At(TextId::EditHelpUndo)] = "EditHelpUndo";
    t[At(TextId::EditHelpSave)] = "EditHelpSave";
    t[At(TextId::EditHelpStart)] = "EditHelpStart";
    t[At(TextId::EditHelpTrial)] = "EditHelpTrial";
    t[At(TextId::EditHelpLeave)] = "EditHelpLeave";
    t[At(TextId::WantLevelFile)] = "WantLevelFile";
    t[At(TextId::WantTarget)] = "WantTarget";
    t[At(TextId::WantLevelsDir)] = "WantLevelsDir";
    // Back to the ids that follow Usage and its neighbours in the enumeration. Writing the same id
    // twice would not be reported as such: the later line wins. If the second one was meant for
    // another id, that id stays null and Complete() reports the table.
    t[At(TextId::MsgNotValue)] = "MsgNotValue";
    t[At(TextId::MsgNeedsValue)] = "MsgNeedsValue";
    t[At(TextId::MsgUnknownOption)] = "MsgUnknownOption";
    t[At(TextId::WantScale)] = "WantScale";
    t[At(TextId::WantFps)] = "WantFps";
    t[At(TextId::WantVsync)] = "WantVsync";
    t[At(TextId::WantFrames)] = "WantFrames";
    t[At(TextId::WantFile)] = "WantFile";
    t[At(TextId::WantLanguage)] = "WantLanguage";
    t[At(TextId::WantFrameList)] = "WantFrameList";
    t[At(TextId::WantFrameNumber)] = "WantFrameNumber";
    t[At(TextId::MsgSettingsFolder)] = "MsgSettingsFolder";
    t[At(TextId::MsgSettingsUnreadable)] = "MsgSettingsUnreadable";
    t[At(TextId::MsgSettingsProblem)] = "MsgSettingsProblem";
    t[At(TextId::MsgSettingsMore)] = "MsgSettingsMore";
    t[At(TextId::MsgSettingsNotSaved)] = "MsgSettingsNotSaved";
    t[At(TextId::SetLine)] = "SetLine";
    t[At(TextId::SetNotKeyValue)] = "SetNotKeyValue";
    t[At(TextId::SetNotVersion)] = "SetNotVersion";
    t[At(TextId::SetNewerVersion)] = "SetNewerVersion";
    t[At(TextId::SetNoVersion)] = "SetNoVersion";
    t[At(TextId::SetSetBefore)] = "SetSetBefore";
    t[At(TextId::SetUnknown)] = "SetUnknown";
    t[At(TextId::SetNotValueFor)] = "SetNotValueFor";
    t[At(TextId::MsgContentRefused)] = "MsgContentRefused";
    t[At(TextId::WhyCannotRead)] = "WhyCannotRead";
    t[At(TextId::WhyFolder)] = "WhyFolder";
    t[At(TextId::WhyNotRegular)] = "WhyNotRegular";
    t[At(TextId::WhyTooLarge)] = "WhyTooLarge";
    t[At(TextId::WhyGrew)] = "WhyGrew";
    t[At(TextId::DamageMissing)] = "DamageMissing";
    t[At(TextId::DamageCannotOpen)] = "DamageCannotOpen";
    t[At(TextId::DamageEmpty)] = "DamageEmpty";
    t[At(TextId::DamageNotPicture)] = "DamageNotPicture";
    t[At(TextId::DamageNotTune)] = "DamageNotTune";
    t[At(TextId::DamageNotSound)] = "DamageNotSound";
    t[At(TextId::DamageNotLevel)] = "DamageNotLevel";
    t[At(TextId::DamageCutShort)] = "DamageCutShort";
    t[At(TextId::DamageLevelLength)] = "DamageLevelLength";
    t[At(TextId::MsgNoGameData)] = "MsgNoGameData";
    t[At(TextId::MsgListOr)] = "MsgListOr";
    t[At(TextId::MsgScreenshotNotSaved)] = "MsgScreenshotNotSaved";
    // This group, down to HowMore, has lower numbers than the Msg and Edit texts above it:
    // RowHowToPlay is entry 61. The finished array is in TextId order whatever the order of these
    // lines, so a loop over the table by index still matches the enumeration.
    t[At(TextId::RowHowToPlay)] = "RowHowToPlay";
    t[At(TextId::WindowDoesNotFit)] = "WindowDoesNotFit";
    t[At(TextId::OverPromptStart)] = "OverPromptStart";
    t[At(TextId::OverPromptNext)] = "OverPromptNext";
    t[At(TextId::OverButton)] = "OverButton";
    t[At(TextId::OverOpen)] = "OverOpen";
    t[At(TextId::OverClose)] = "OverClose";
    t[At(TextId::OverGap)] = "OverGap";
    t[At(TextId::OverAnd)] = "OverAnd";
    t[At(TextId::OverWalk)] = "OverWalk";
    t[At(TextId::OverJump)] = "OverJump";
    t[At(TextId::OverSettingsPause)] = "OverSettingsPause";
    t[At(TextId::OverQuit)] = "OverQuit";
    t[At(TextId::OverFullscreen)] = "OverFullscreen";
    t[At(TextId::OverScreenshot)] = "OverScreenshot";
    t[At(TextId::OverPad)] = "OverPad";
    t[At(TextId::OverRule)] = "OverRule";
    t[At(TextId::OverScreenshotSaved)] = "OverScreenshotSaved";
    t[At(TextId::HowRule1)] = "HowRule1";
    t[At(TextId::HowRule2)] = "HowRule2";
    t[At(TextId::HowRule3)] = "HowRule3";
    t[At(TextId::HowItems)] = "HowItems";
    t[At(TextId::ItemCopperCoin)] = "ItemCopperCoin";
    t[At(TextId::ItemSilverCoin)] = "ItemSilverCoin";
    t[At(TextId::ItemGoldCoin)] = "ItemGoldCoin";
    t[At(TextId::ItemEmerald)] = "ItemEmerald";
    t[At(TextId::ItemRubyHeart)] = "ItemRubyHeart";
    t[At(TextId::ItemBlueClock)] = "ItemBlueClock";
    t[At(TextId::ItemGreenArrows)] = "ItemGreenArrows";
    t[At(TextId::ItemWings)] = "ItemWings";
    t[At(TextId::ItemGoldClock)] = "ItemGoldClock";
    t[At(TextId::ItemSpring)] = "ItemSpring";
    t[At(TextId::ItemLuckyBox)] = "ItemLuckyBox";
    t[At(TextId::ItemBigLuckyBox)] = "ItemBigLuckyBox";
    t[At(TextId::ItemMinusClock)] = "ItemMinusClock";
    t[At(TextId::GivesPoint)] = "GivesPoint";
    t[At(TextId::GivesPoints)] = "GivesPoints";
    t[At(TextId::GivesRandomPoints)] = "GivesRandomPoints";
    t[At(TextId::GivesTime)] = "GivesTime";
    t[At(TextId::GivesHigherJump)] = "GivesHigherJump";
    t[At(TextId::GivesAirJump)] = "GivesAirJump";
    t[At(TextId::GivesSpring)] = "GivesSpring";
    t[At(TextId::TakesTime)] = "TakesTime";
    t[At(TextId::HowOr)] = "HowOr";
    t[At(TextId::HowPadAlone)] = "HowPadAlone";
    t[At(TextId::HowPadAfter)] = "HowPadAfter";
    t[At(TextId::HowWalk)] = "HowWalk";
    t[At(TextId::HowJump)] = "HowJump";
    t[At(TextId::HowSettings)] = "HowSettings";
    t[At(TextId::HowMore)] = "HowMore";
    // The unnamed function is called on the spot, and its result is the constant itself. The whole
    // table is therefore ready before any code runs, including the constructors of static objects,
    // and the static_assert can read it during the build.
    return t;
}();

// The Japanese table: the constants above.
inline constexpr TextTable kJapaneseTexts = [] {
    // Starts as nulls for the same reason as in the name table. The entries below are pointers to
    // the constants above and not copies; those arrays live as long as the process, so nobody who
    // receives a text has to free it or keep it alive.
    TextTable t{};
    using texts_detail::At;
    // This constant has no "Text" in its name, unlike the others in the table, so a search for
    // kText misses it.
    t[At(TextId::ErrorCaption)] = kErrorCaption;
    // The constants behind these names are broken into neighbouring literals at odd places for a
    // reason. A hex escape takes in every hex digit that follows, so "\x83C" would be read as the
    // single number 0x83C; closing the literal after \x83 and opening a new one with "C" gives the
    // two bytes that are meant. The compiler joins the pieces again. Keep the breaks before 0-9,
    // A-F and a-f when editing a constant.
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
    // The lines of 30 bytes can be counted in the constant. The first holds eleven two-byte
    // characters (22), three wide blanks (6) and two plain blanks (2), which makes 30. The second
    // holds fourteen characters (28) and one wide blank (2), again 30. The last, seven characters,
    // needs no filling. A changed word must be made up with blanks, or the following lines begin
    // at the wrong place.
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
    // The wide opening bracket at the start brings its own white space with it, so no blank stands
    // before it. The English entry needs two blanks to keep the same distance from the value in
    // front.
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
    // In code page 932 the second byte of a two-byte character is 0x40 or higher, so it is never
    // the percent sign, 0x25. That lets a pattern be given to the printf family in its raw bytes,
    // as FormatIn does on Windows: the only conversions found are those written as %s or %d.
    t[At(TextId::PressPadFor)] = kTextPressPadFor;
    t[At(TextId::NotSaved)] = kTextNotSaved;
    // The line ends are written \x0a here and \n in the English text, which is the same byte.
    // Where an option's description begins with a Latin letter after Japanese, as in the --edit
    // line, the literal is broken before the letter by the same hex digit rule as in the short
    // constants.
    t[At(TextId::Usage)] = kTextUsage;
    t[At(TextId::MsgPackNotPlayed)] = kTextMsgPackNotPlayed;
    t[At(TextId::RowLevels)] = kTextRowLevels;
    t[At(TextId::ValueGameLevels)] = kTextValueGameLevels;
    t[At(TextId::ValuePackNotPlayed)] = kTextValuePackNotPlayed;
    t[At(TextId::EditStatusCell)] = kTextEditStatusCell;
    t[At(TextId::EditStatusTarget)] = kTextEditStatusTarget;
    t[At(TextId::EditVerdictAlways)] = kTextEditVerdictAlways;
    t[At(TextId::EditVerdictUnmakeable)] = kTextEditVerdictUnmakeable;
    t[At(TextId::EditVerdictLuck)] = kTextEditVerdictLuck;
    t[At(TextId::EditUnsavedMark)] = kTextEditUnsavedMark;
    t[At(TextId::EditNewLevel)] = kTextEditNewLevel;
    t[At(TextId::EditPieceSolid)] = kTextEditPieceSolid;
    t[At(TextId::EditPieceGround)] = kTextEditPieceGround;
    t[At(TextId::EditPieceScenery)] = kTextEditPieceScenery;
    t[At(TextId::EditSaved)] = kTextEditSaved;
    t[At(TextId::EditNotSaved)] = kTextEditNotSaved;
    t[At(TextId::EditStartInWall)] = kTextEditStartInWall;
    t[At(TextId::EditStartMoved)] = kTextEditStartMoved;
    t[At(TextId::EditNothingToUndo)] = kTextEditNothingToUndo;
    t[At(TextId::EditNothingToRedo)] = kTextEditNothingToRedo;
    t[At(TextId::EditTrialCleared)] = kTextEditTrialCleared;
    t[At(TextId::EditTrialOver)] = kTextEditTrialOver;
    t[At(TextId::EditTrialTimeUp)] = kTextEditTrialTimeUp;
    t[At(TextId::EditTrialFell)] = kTextEditTrialFell;
    t[At(TextId::EditTrialStopped)] = kTextEditTrialStopped;
    t[At(TextId::EditHint)] = kTextEditHint;
    t[At(TextId::EditAskLeave)] = kTextEditAskLeave;
    t[At(TextId::EditAskRecovery)] = kTextEditAskRecovery;
    t[At(TextId::EditRecoveryTaken)] = kTextEditRecoveryTaken;
    t[At(TextId::EditHelpTitle)] = kTextEditHelpTitle;
    t[At(TextId::EditHelpMove)] = kTextEditHelpMove;
    t[At(TextId::EditHelpPlace)] = kTextEditHelpPlace;
    t[At(TextId::EditHelpClear)] = kTextEditHelpClear;
    t[At(TextId::EditHelpChoose)] = kTextEditHelpChoose;
    t[At(TextId::EditHelpRectangle)] = kTextEditHelpRectangle;
    t[At(TextId::EditHelpUndo)] = kTextEditHelpUndo;
    t[At(TextId::EditHelpSave)] = kTextEditHelpSave;
    t[At(TextId::EditHelpStart)] = kTextEditHelpStart;
    t[At(TextId::EditHelpTrial)] = kTextEditHelpTrial;
    t[At(TextId::EditHelpLeave)] = kTextEditHelpLeave;
    t[At(TextId::WantLevelFile)] = kTextWantLevelFile;
    t[At(TextId::WantTarget)] = kTextWantTarget;
    t[At(TextId::WantLevelsDir)] = kTextWantLevelsDir;
    // The order of the three strings is option, value, wanted kind, just as in English, although
    // the Japanese sentence ends with its negation. Reordering the words for better style would
    // need the same order of arguments kept, since these plain conversions are filled strictly
    // from left to right.
    t[At(TextId::MsgNotValue)] = kTextMsgNotValue;
    t[At(TextId::MsgNeedsValue)] = kTextMsgNeedsValue;
    t[At(TextId::MsgUnknownOption)] = kTextMsgUnknownOption;
    t[At(TextId::WantScale)] = kTextWantScale;
    t[At(TextId::WantFps)] = kTextWantFps;
    t[At(TextId::WantVsync)] = kTextWantVsync;
    t[At(TextId::WantFrames)] = kTextWantFrames;
    t[At(TextId::WantFile)] = kTextWantFile;
    t[At(TextId::WantLanguage)] = kTextWantLanguage;
    t[At(TextId::WantFrameList)] = kTextWantFrameList;
    t[At(TextId::WantFrameNumber)] = kTextWantFrameNumber;
    t[At(TextId::MsgSettingsFolder)] = kTextMsgSettingsFolder;
    t[At(TextId::MsgSettingsUnreadable)] = kTextMsgSettingsUnreadable;
    t[At(TextId::MsgSettingsProblem)] = kTextMsgSettingsProblem;
    t[At(TextId::MsgSettingsMore)] = kTextMsgSettingsMore;
    t[At(TextId::MsgSettingsNotSaved)] = kTextMsgSettingsNotSaved;
    t[At(TextId::SetLine)] = kTextSetLine;
    t[At(TextId::SetNotKeyValue)] = kTextSetNotKeyValue;
    t[At(TextId::SetNotVersion)] = kTextSetNotVersion;
    t[At(TextId::SetNewerVersion)] = kTextSetNewerVersion;
    t[At(TextId::SetNoVersion)] = kTextSetNoVersion;
    t[At(TextId::SetSetBefore)] = kTextSetSetBefore;
    t[At(TextId::SetUnknown)] = kTextSetUnknown;
    t[At(TextId::SetNotValueFor)] = kTextSetNotValueFor;
    // The Japanese and the English of a pair may be worded quite differently, as here, where one
    // says that the file is not used and the other that it is refused. What has to agree is the
    // pattern: first the file, then the reason.
    t[At(TextId::MsgContentRefused)] = kTextMsgContentRefused;
    t[At(TextId::WhyCannotRead)] = kTextWhyCannotRead;
    t[At(TextId::WhyFolder)] = kTextWhyFolder;
    t[At(TextId::WhyNotRegular)] = kTextWhyNotRegular;
    t[At(TextId::WhyTooLarge)] = kTextWhyTooLarge;
    t[At(TextId::WhyGrew)] = kTextWhyGrew;
    t[At(TextId::DamageMissing)] = kTextDamageMissing;
    t[At(TextId::DamageCannotOpen)] = kTextDamageCannotOpen;
    t[At(TextId::DamageEmpty)] = kTextDamageEmpty;
    t[At(TextId::DamageNotPicture)] = kTextDamageNotPicture;
    t[At(TextId::DamageNotTune)] = kTextDamageNotTune;
    t[At(TextId::DamageNotSound)] = kTextDamageNotSound;
    // The grid's size, 100 x 50, is typed into the text, in DamageLevelLength the length of 20002
    // bytes as well. They are not taken from any constant of the level reader, so a change of the
    // level format has to be carried into both languages by hand.
    t[At(TextId::DamageNotLevel)] = kTextDamageNotLevel;
    t[At(TextId::DamageCutShort)] = kTextDamageCutShort;
    t[At(TextId::DamageLevelLength)] = kTextDamageLevelLength;
    t[At(TextId::MsgNoGameData)] = kTextMsgNoGameData;
    t[At(TextId::MsgListOr)] = kTextMsgListOr;
    t[At(TextId::MsgScreenshotNotSaved)] = kTextMsgScreenshotNotSaved;
    t[At(TextId::RowHowToPlay)] = kTextRowHowToPlay;
    // The bytes \x95\x5c in this constant are one character. Its second byte happens to equal the
    // backslash, so code that searches Japanese texts for ASCII signs has to step over two-byte
    // characters as a whole and not byte by byte.
    t[At(TextId::WindowDoesNotFit)] = kTextWindowDoesNotFit;
    // This piece starts with a particle and makes sense only after the name of a key or button.
    // The English piece starts with a blank instead, because its words are parted by blanks and
    // the Japanese ones are not.
    t[At(TextId::OverPromptStart)] = kTextOverPromptStart;
    t[At(TextId::OverPromptNext)] = kTextOverPromptNext;
    t[At(TextId::OverButton)] = kTextOverButton;
    t[At(TextId::OverOpen)] = kTextOverOpen;
    t[At(TextId::OverClose)] = kTextOverClose;
    // One wide blank of two bytes; the English entry is two plain blanks of one byte each. In a
    // font where a wide character is twice as broad as a plain one, both take the same room.
    t[At(TextId::OverGap)] = kTextOverGap;
    t[At(TextId::OverAnd)] = kTextOverAnd;
    t[At(TextId::OverWalk)] = kTextOverWalk;
    t[At(TextId::OverJump)] = kTextOverJump;
    t[At(TextId::OverSettingsPause)] = kTextOverSettingsPause;
    // Ends with a plain blank, which parts the word from the button name that follows it. The
    // blank is easily lost, since it hardly shows in the comment above the constant; HowPadAlone
    // has the same blank inside its pattern, before the %s.
    t[At(TextId::OverQuit)] = kTextOverQuit;
    t[At(TextId::OverFullscreen)] = kTextOverFullscreen;
    t[At(TextId::OverScreenshot)] = kTextOverScreenshot;
    t[At(TextId::OverPad)] = kTextOverPad;
    t[At(TextId::OverRule)] = kTextOverRule;
    t[At(TextId::OverScreenshotSaved)] = kTextOverScreenshotSaved;
    t[At(TextId::HowRule1)] = kTextHowRule1;
    t[At(TextId::HowRule2)] = kTextHowRule2;
    t[At(TextId::HowRule3)] = kTextHowRule3;
    t[At(TextId::HowItems)] = kTextHowItems;
    t[At(TextId::ItemCopperCoin)] = kTextItemCopperCoin;
    t[At(TextId::ItemSilverCoin)] = kTextItemSilverCoin;
    t[At(TextId::ItemGoldCoin)] = kTextItemGoldCoin;
    t[At(TextId::ItemEmerald)] = kTextItemEmerald;
    t[At(TextId::ItemRubyHeart)] = kTextItemRubyHeart;
    t[At(TextId::ItemBlueClock)] = kTextItemBlueClock;
    t[At(TextId::ItemGreenArrows)] = kTextItemGreenArrows;
    t[At(TextId::ItemWings)] = kTextItemWings;
    t[At(TextId::ItemGoldClock)] = kTextItemGoldClock;
    t[At(TextId::ItemSpring)] = kTextItemSpring;
    t[At(TextId::ItemLuckyBox)] = kTextItemLuckyBox;
    t[At(TextId::ItemBigLuckyBox)] = kTextItemBigLuckyBox;
    t[At(TextId::ItemMinusClock)] = kTextItemMinusClock;
    // Both ids carry the same Japanese text, as the language makes no difference between one point
    // and several. They still need an entry each: the ids are shared by the languages, and leaving
    // this one null would fail the completeness check.
    t[At(TextId::GivesPoint)] = kTextGivesPoint;
    t[At(TextId::GivesPoints)] = kTextGivesPoints;
    t[At(TextId::GivesRandomPoints)] = kTextGivesRandomPoints;
    t[At(TextId::GivesTime)] = kTextGivesTime;
    t[At(TextId::GivesHigherJump)] = kTextGivesHigherJump;
    t[At(TextId::GivesAirJump)] = kTextGivesAirJump;
    t[At(TextId::GivesSpring)] = kTextGivesSpring;
    t[At(TextId::TakesTime)] = kTextTakesTime;
    // The blanks on both sides are part of the text, as they are in MsgListOr, which uses a
    // shorter word for "or". The two cannot share an id, although in English they are equal.
    t[At(TextId::HowOr)] = kTextHowOr;
    t[At(TextId::HowPadAlone)] = kTextHowPadAlone;
    t[At(TextId::HowPadAfter)] = kTextHowPadAfter;
    t[At(TextId::HowWalk)] = kTextHowWalk;
    t[At(TextId::HowJump)] = kTextHowJump;
    t[At(TextId::HowSettings)] = kTextHowSettings;
    t[At(TextId::HowMore)] = kTextHowMore;
    // TextsOf() hands out a reference to this table and TextIn() one of its pointers. A pointer
    // kept from before a change of language goes on showing the old one, so call Text() again when
    // drawing instead of storing what it returned.
    return t;
}();

// The English table. The title's message is typed like the Japanese one, two bytes a step into
// lines of 30 bytes, so it is laid out in lines of 30 characters with blanks.
inline constexpr TextTable kEnglishTexts = [] {
    // Keep these texts in plain ASCII. FormatIn sends the English patterns through SjisToUtf8 too
    // on systems other than Windows, which leaves ASCII letters as they are but would read a UTF-8
    // dash or accent as code page 932 and turn it into something else.
    TextTable t{};
    using texts_detail::At;
    // The texts are written in the table itself instead of in named constants, so the only way to
    // an English text is by its id. A literal has static storage, which makes these pointers as
    // lasting as those to the Japanese constants.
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
    // The Japanese constant runs two statements together without a stop between them. The colon
    // here does the parting, so that the name DirectSound can be repeated without the two halves
    // running into each other.
    t[At(TextId::DirectSoundCreateFailed)] =
        "DirectSound cannot be made: DirectSound cannot be used";
    t[At(TextId::TitlePrompt)] = "Shift (A button): start!";
    t[At(TextId::LabelTime)] = "TIME";
    t[At(TextId::LabelScore)] = "SCORE";
    t[At(TextId::LabelJumpPower)] = "JUMP";
    // "LEFT" in the sense of what remains, as the Japanese word shows, and not the direction; that
    // is ControlLeft. Take care with this pair when adding a language, since only in English do
    // they look like the same word.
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
    // The two blanks in front keep the note off the value it is written after: "on" followed by
    // this text gives "on  (from the next start)". Without them the bracket would touch the value.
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
    // With "Jump" filled in it reads "press a key for Jump   (Escape: cancel)". The text begins in
    // lower case, and the name keeps the capital it has in the Control texts.
    t[At(TextId::PressKeyFor)] = "press a key for %s   (Escape: cancel)";
    t[At(TextId::PressPadFor)] = "press a pad button for %s   (Escape: cancel)";
    t[At(TextId::NotSaved)] = "Not saved: no settings file in this run";
    // The three literals are joined into one string with no line end between them; only the blanks
    // make the lines. "The Poterinbo Club:" has 19 characters and 11 blanks, which is 30, and "a
    // club of all who can share" has 27 and 3 blanks, also 30. A word made one letter longer needs
    // one blank less, or all that follows moves along by one. The last line has no filling because
    // nothing comes after it.
    t[At(TextId::TitleMessage)] = "The Poterinbo Club:           "
                                  "a club of all who can share   "
                                  "a potemi.";
    // Do not pass this text through MessageText or PrintMessage: FormatIn writes into a line of
    // 1024 bytes, so anything beyond 1023 is cut off, and this text is longer than that. It has no
    // conversions to fill in, so the pointer from TextIn() can be printed as it is. Each literal
    // ends in \n, including the last, so the printer need not add one.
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
        "  --trace=startup       write the start-up's breakdown (ms) to the error output\n"
        "  --screenshot-at N,..  save a screenshot after the listed frames\n"
        "  --rgb555              headless back buffer in RGB555\n"
        "  --settings FILE       read and save the settings in FILE\n"
        "  --language ja|en      the language of this run (auto: the system's)\n"
        "  --check-level FILE    check a level file and end (--target N: its target score)\n"
        "  --levels DIR          play map1.dat to map4.dat from DIR (pack.ini: name, targets)\n"
        "  --edit FILE|1-4       open FILE in the level editor (1-4: a copy of the game's level)\n"
        "  --help                show this text\n"
        "  --version             show the version\n";
    t[At(TextId::RowHowToPlay)] = "How to play";
    // Three ints: first the number that was asked for, then the width and height used instead.
    // With 4, 1280 and 960 it reads "4 does not fit the screen: 1280 x 960 used".
    t[At(TextId::WindowDoesNotFit)] = "%d does not fit the screen: %d x %d used";
    // A piece to follow the name of a key, hence the leading blank: "Shift" and this give "Shift
    // to start!". OverPromptNext begins with a colon instead and so has no blank in front: "Shift:
    // next".
    t[At(TextId::OverPromptStart)] = " to start!";
    t[At(TextId::OverPromptNext)] = ": next";
    t[At(TextId::OverButton)] = " button";
    // The blank before the bracket belongs to the opening piece and OverClose has none after it,
    // so "Shift", this, "A", OverButton and OverClose join to "Shift (A button)". In Japanese the
    // wide brackets need no blanks at all.
    t[At(TextId::OverOpen)] = " (";
    t[At(TextId::OverClose)] = ")";
    t[At(TextId::OverGap)] = "  ";
    t[At(TextId::OverAnd)] = ", ";
    t[At(TextId::OverWalk)] = "walk";
    t[At(TextId::OverJump)] = "hold, let go: jump";
    t[At(TextId::OverSettingsPause)] = "settings, pause, help";
    t[At(TextId::OverQuit)] = "quit";
    // In lower case, since it is a piece of a longer line; the settings row has the same words
    // with a capital. The Japanese texts of the two are the same bytes, so the difference only
    // shows in this table.
    t[At(TextId::OverFullscreen)] = "full screen";
    t[At(TextId::OverScreenshot)] = "screenshot";
    t[At(TextId::OverPad)] = "pad ";
    t[At(TextId::OverRule)] =
        "The rule: make the score hit the target exactly. One point too many: try again!";
    t[At(TextId::OverScreenshotSaved)] = "Screenshot saved: ";
    t[At(TextId::HowRule1)] = "Make the score hit the level's target exactly to clear it.";
    // This sentence goes on in HowRule3: "One point too many, the time running out or a fall" and
    // then "ends the attempt and costs a cat". The two lines must be shown one under the other and
    // in this order. In Japanese each of them is a complete sentence, so a mistake in the order
    // would be plain to see only in English.
    t[At(TextId::HowRule2)] = "One point too many, the time running out or a fall";
    t[At(TextId::HowRule3)] = "ends the attempt and costs a cat; no cats left: game over.";
    t[At(TextId::HowItems)] = "Items:";
    t[At(TextId::ItemCopperCoin)] = "copper coin";
    t[At(TextId::ItemSilverCoin)] = "silver coin";
    t[At(TextId::ItemGoldCoin)] = "gold coin";
    t[At(TextId::ItemEmerald)] = "emerald";
    t[At(TextId::ItemRubyHeart)] = "ruby heart";
    t[At(TextId::ItemBlueClock)] = "blue clock";
    t[At(TextId::ItemGreenArrows)] = "green arrows";
    t[At(TextId::ItemWings)] = "wings";
    t[At(TextId::ItemGoldClock)] = "gold clock";
    t[At(TextId::ItemSpring)] = "spring";
    t[At(TextId::ItemLuckyBox)] = "lucky box";
    t[At(TextId::ItemBigLuckyBox)] = "big lucky box";
    t[At(TextId::ItemMinusClock)] = "clock marked -100";
    // For a value of 1, giving "+1 point"; any other value belongs to GivesPoints, "+5 points".
    // The plus sign is in the text, so the number is passed without a sign of its own.
    t[At(TextId::GivesPoint)] = "+%d point";
    t[At(TextId::GivesPoints)] = "+%d points";
    // Only the upper end is filled in: 50 gives "0 to 50 points". The lower end is a fixed 0 in
    // both languages, so an item with another lower end would need a new text and not just another
    // argument.
    t[At(TextId::GivesRandomPoints)] = "0 to %d points";
    t[At(TextId::GivesTime)] = "+%d time";
    t[At(TextId::GivesHigherJump)] = "a higher jump";
    t[At(TextId::GivesAirJump)] = "one more jump in the air";
    t[At(TextId::GivesSpring)] = "a springy landing";
    // The minus sign is part of the text, so the amount is passed as a positive number: 100 gives
    // "-100 time", while -100 would give "--100 time".
    t[At(TextId::TakesTime)] = "-%d time";
    t[At(TextId::HowOr)] = " or ";
    // For a control that has a pad button and no key. When a key stands before it, HowPadAfter is
    // the fitting form, with the blank and the brackets that set the button off from the key:
    // "Space (pad A)".
    t[At(TextId::HowPadAlone)] = "pad %s";
    t[At(TextId::HowPadAfter)] = " (pad %s)";
    // The first string is the way shown on the left of the stroke, the second the one on the
    // right. Both may be longer than one key name, for example two keys joined with HowOr, so the
    // length of the finished line depends on the player's settings.
    t[At(TextId::HowWalk)] = "Walk: %s / %s";
    t[At(TextId::HowJump)] = "Jump: hold %s to charge, let go to jump";
    // F1 and Start are fixed words in the text, and only the key for quitting is filled in. A
    // change to the keys that open this screen has to be made here, in the Japanese text and in
    // the Over texts' line if it names them.
    t[At(TextId::HowSettings)] = "F1 or Start: this screen (the game waits)   Quit: %s";
    t[At(TextId::HowMore)] = "Alt+Enter: full screen   F12: screenshot   any key: back";
    // Filled in with --fps, abc and the text of WantFps, this reads "--fps: 'abc' is not a number
    // of frames per second from 0 to 1000". The quotes keep an empty value visible: it is shown as
    // '' and not as a gap.
    t[At(TextId::MsgNotValue)] = "%s: '%s' is not %s";
    t[At(TextId::MsgNeedsValue)] = "%s needs a value (%s)";
    t[At(TextId::MsgUnknownOption)] = "unknown option '%s'";
    // The limits in this and the next texts are words only; the check itself is made elsewhere.
    // When a range changes, both languages must follow, or the message names a range other than
    // the one applied.
    t[At(TextId::WantScale)] = "a scale from 1 to 16";
    t[At(TextId::WantFps)] = "a number of frames per second from 0 to 1000";
    t[At(TextId::WantVsync)] = "on, off or auto";
    t[At(TextId::WantFrames)] = "a number of frames, 0 or more";
    t[At(TextId::WantFile)] = "a file name";
    t[At(TextId::WantLanguage)] = "ja, en or auto";
    t[At(TextId::WantFrameList)] = "frame numbers such as 10,20";
    t[At(TextId::WantFrameNumber)] = "a frame number, 0 or more";
    t[At(TextId::MsgSettingsFolder)] = "settings %s is a folder, not a file";
    t[At(TextId::MsgSettingsUnreadable)] = "cannot read settings %s";
    t[At(TextId::MsgSettingsProblem)] = "settings %s: %s (ignored)";
    // A string and then an int, the number of further lines beyond those already named. It lets a
    // badly damaged file end in one summary line: with a.ini and 12 it gives "settings a.ini: 12
    // more lines ignored".
    t[At(TextId::MsgSettingsMore)] = "settings %s: %d more lines ignored";
    t[At(TextId::MsgSettingsNotSaved)] = "settings not saved: %s";
    t[At(TextId::SetLine)] = "line %d: %s";
    t[At(TextId::SetNotKeyValue)] = "%s is not 'key = value'";
    t[At(TextId::SetNotVersion)] = "%s is not a version number";
    // The version is filled in as a string, while SetNoVersion below takes an int. The two look
    // alike but cannot be given the same argument.
    t[At(TextId::SetNewerVersion)] =
        "written by a newer version (%s); settings this version does not know are kept as they are";
    t[At(TextId::SetNoVersion)] = "no version line; read as version %d";
    // States the rule for a key that appears twice: the earlier line counts and the later one is
    // passed over. The text and the settings reader have to agree on this, so changing which one
    // wins means changing this sentence in both languages.
    t[At(TextId::SetSetBefore)] = "%s was set before; the first one counts";
    t[At(TextId::SetUnknown)] = "unknown setting %s";
    // The value comes first and the setting's name second, the reverse of how they stand in a line
    // of the file. Both are strings, so swapping them would compile and run and only read wrongly.
    t[At(TextId::SetNotValueFor)] = "%s is not a value for %s";
    t[At(TextId::MsgContentRefused)] = "%s refused: %s";
    t[At(TextId::WhyCannotRead)] = "cannot read it: %s";
    t[At(TextId::WhyFolder)] = "it is a folder";
    t[At(TextId::WhyNotRegular)] = "it is not a regular file (a FIFO, socket or device)";
    // Sizes are filled in as strings here and in the Damage texts, so the caller turns the numbers
    // into text first and is free of the question which conversion suits a 64-bit size on each
    // system. The real size comes first, then the limit: "it is 300 bytes, more than the 200 bytes
    // allowed".
    t[At(TextId::WhyTooLarge)] = "it is %s bytes, more than the %s bytes allowed";
    t[At(TextId::WhyGrew)] = "it grew while it was being read";
    t[At(TextId::DamageMissing)] = "it is missing";
    t[At(TextId::DamageCannotOpen)] = "cannot open it: %s";
    t[At(TextId::DamageEmpty)] = "it is empty";
    t[At(TextId::DamageNotPicture)] = "it is not a BMP picture";
    t[At(TextId::DamageNotTune)] = "it is not a standard MIDI file";
    t[At(TextId::DamageNotSound)] = "it is not a RIFF WAVE sound";
    // The two strings are the width and height that the file claims, set against the fixed grid at
    // the end of the sentence. A claim of 120 and 50 reads "its size bytes give 120 x 50 cells,
    // the grid is 100 x 50", which shows at once which of the two is off.
    t[At(TextId::DamageNotLevel)] =
        "it is not a level: its size bytes give %s x %s cells, the grid is 100 x 50";
    // The number of bytes that are there comes first, and then the number the headers promise: 500
    // and 800 read "500 bytes of the 800 its headers give". The Japanese text has them in the same
    // order, the second one in brackets.
    t[At(TextId::DamageCutShort)] = "it is cut short: %s bytes of the %s its headers give";
    t[At(TextId::DamageLevelLength)] = "it is %s bytes, not the 20002 bytes of a level";
    // Two literals form one sentence, and the blank between "cmake" and "--build" is the last
    // character of the first. Losing it when wrapping the line anew would spoil the command for
    // anyone who copies it. The target and program names are repeated in the Japanese text.
    t[At(TextId::MsgNoGameData)] = "no game data in %s; build it with ./play, or with cmake "
                                   "--build build --target wl_data and run build/whiskerleap";
    t[At(TextId::MsgListOr)] = " or ";
    t[At(TextId::MsgScreenshotNotSaved)] = "screenshot %s not saved: %s";
    t[At(TextId::WantLevelFile)] = "a level file";
    // The range is written out here and in the Japanese constant, and applies to what follows
    // --target. Like the other Want texts it starts with an article so that it can follow "is
    // not".
    t[At(TextId::WantTarget)] = "a target score from 1 to 99999";
    t[At(TextId::WantLevelsDir)] = "a folder of level files";
    t[At(TextId::EditStatusCell)] = "column %d row %d";
    // The second number is a sum of points and not a count of items: the Japanese text calls it a
    // total. With 500 and 620 it reads "target 500, fixed items 620".
    t[At(TextId::EditStatusTarget)] = "target %d, fixed items %d";
    t[At(TextId::EditVerdictAlways)] = "the target can always be made exactly";
    t[At(TextId::EditVerdictUnmakeable)] = "the fixed items cannot make the target exactly";
    // Of the three verdicts this is the only one with something to fill in, so the caller has to
    // treat it differently from the other two. The string goes after the colon and tells what can
    // spoil the target.
    t[At(TextId::EditVerdictLuck)] = "a lucky roll can spoil it: %s";
    t[At(TextId::EditUnsavedMark)] = "(unsaved)";
    t[At(TextId::EditNewLevel)] = "new level";
    // The English says why the piece needs a name in the editor: a player never sees it. It takes
    // no number, unlike the ground and scenery texts after it, which each take an int to tell
    // their tiles apart.
    t[At(TextId::EditPieceSolid)] = "solid block (not drawn in play)";
    t[At(TextId::EditPieceGround)] = "ground tile %d";
    t[At(TextId::EditPieceScenery)] = "scenery %d";
    t[At(TextId::EditSaved)] = "saved %s";
    // The colon marks that a reason or a file name follows as a string. EditSaved takes one string
    // as well but puts it straight after the verb, so the two can be chosen between with the same
    // call shape.
    t[At(TextId::EditNotSaved)] = "not saved: %s";
    t[At(TextId::EditStartInWall)] = "the cat would start inside a wall";
    t[At(TextId::EditStartMoved)] = "start moved here";
    t[At(TextId::EditNothingToUndo)] = "nothing to undo";
    t[At(TextId::EditNothingToRedo)] = "nothing to redo";
    t[At(TextId::EditTrialCleared)] = "cleared!";
    t[At(TextId::EditTrialOver)] = "too many points";
    t[At(TextId::EditTrialTimeUp)] = "time up";
    t[At(TextId::EditTrialFell)] = "missed";
    t[At(TextId::EditTrialStopped)] = "trial stopped";
    t[At(TextId::EditHint)] = "F1: editor keys";
    // Three answers are named, and any key other than Enter and Escape means staying, so a slip of
    // the finger does not lose work. The keys are part of the sentence in both languages and must
    // be kept equal to what the editor does.
    t[At(TextId::EditAskLeave)] =
        "Unsaved changes. Enter: save and leave; Escape: leave without saving; any other key: stay";
    // Only Enter and Delete are offered, and no way to put the question off is named.
    // EditRecoveryTaken is the text for the first answer; there is none in the table for the
    // second.
    t[At(TextId::EditAskRecovery)] =
        "Unsaved work of an earlier session was kept. Enter: take it back; Delete: throw it away";
    t[At(TextId::EditRecoveryTaken)] = "earlier work taken back";
    t[At(TextId::EditHelpTitle)] = "Level editor keys (any key to go back)";
    t[At(TextId::EditHelpMove)] = "Arrows, stick, mouse: move the cursor";
    t[At(TextId::EditHelpPlace)] = "Space, pad A, left click: place the chosen piece";
    t[At(TextId::EditHelpClear)] = "Delete, pad B, right click: clear the cell";
    t[At(TextId::EditHelpChoose)] = "Tab / Shift+Tab, wheel, shoulder buttons: choose the piece";
    t[At(TextId::EditHelpRectangle)] = "Hold Shift: fill a rectangle";
    t[At(TextId::EditHelpUndo)] = "Ctrl+Z undo, Ctrl+Y redo";
    t[At(TextId::EditHelpSave)] = "Ctrl+S save";
    t[At(TextId::EditHelpStart)] = "S: move the cat's start to the cursor";
    t[At(TextId::EditHelpTrial)] = "F5 play from the start, F6 from the cursor (Escape comes back)";
    t[At(TextId::EditHelpLeave)] = "Escape: leave the editor";
    // The quotes are written \" because they stand inside a literal; they show where the pack's
    // name begins and ends when it contains blanks. The second half of the sentence says what
    // happens instead: the game goes on with its own levels rather than ending.
    t[At(TextId::MsgPackNotPlayed)] =
        "the level pack \"%s\" cannot be played; the game's own levels are played";
    t[At(TextId::RowLevels)] = "Levels";
    t[At(TextId::ValueGameLevels)] = "the game's own";
    // Written after a pack's name, hence the blank in front: a pack called Caves shows as "Caves
    // (cannot be played)". In Japanese the wide bracket takes the place of the blank.
    t[At(TextId::ValuePackNotPlayed)] = " (cannot be played)";
    // With this the third table is complete, and the static_assert below checks all of them in one
    // go. Adding a language would mean another table built like this one, a further term in that
    // check and another case in TextsOf(), which now gives the Japanese table for every value but
    // English.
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

// The language of the lines on the error output and of --help: the command line's --language,
// else the settings file's, else the system's, in headless runs too (those lines are for the
// person at the terminal, and no replay or checksum sees them). Lifetime: the process; English
// until the options are read (ParsePlatformOptions), then set by them and by the settings file.
Language MessageLanguage();
// Takes effect from the next MessageText or PrintMessage; Text() is not touched, as it follows
// GameLanguage(). The last call wins and nothing records who made it, so it is for the callers to
// see that a --language on the command line is not overwritten by the settings file. The value is
// a plain variable without a lock: set it while no other thread is writing messages.
void SetMessageLanguage(Language language);
// The text of format in MessageLanguage() with its %s and %d filled in, in the console's code
// (UTF-8; the code page's own bytes on Windows), as the error output shows it.
std::string MessageText(TextId format, ...);
// One line on the error output: "whiskerleap: " and MessageText(format, ...).
void PrintMessage(TextId format, ...);
