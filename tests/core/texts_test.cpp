// The game's Shift-JIS texts convert back to the Japanese they stand for, byte for byte.
#include <gtest/gtest.h>
#include <cstring>
#include "platform/base/sjis.h"
#include "core/texts.h"

TEST(Texts, ShiftJisBytesAreTheJapaneseTexts) {
    const struct {
        const char* sjis;
        const char* utf8;
        size_t bytes;
    } cases[] = {
        {kErrorCaption, "エラー発生", 10},
        {kTextDisplayInitFailed, "ダイレクトドローの初期化に失敗しました", 38},
        {kTextSoundInitFailed, "ダイレクトサウンドの初期化に失敗しました", 40},
        {kTextMidiLoadFailed, "ＭＩＤＩファイルが読み込みめません。", 36},
        {kTextLevelLoadFailed, "[map.dat]の読みこみに失敗しました。", 35},
        {kTextWaveBadFormat, "不正なウエイブフォーマットです", 30},
        {kTextDirectSoundCreateFailed, "DirectSoundが生成できませんDirectSoundの使用が不可能です",
         56},
        {kTextTitleMessage,
         "ぽてりんぼクラブとは、　　　  ぽてみを共有できるものたちの　クラブである。", 74},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(std::strlen(c.sjis), c.bytes) << c.utf8;
        EXPECT_EQ(SjisToUtf8(c.sjis), c.utf8);
        EXPECT_EQ(Utf8ToSjis(c.utf8), c.sjis);
    }
}
