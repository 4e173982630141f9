// The text table: the Shift-JIS bytes convert back to the Japanese they stand for, byte for byte,
// and every text has its English face.
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include "platform/base/sjis.h"
#include "platform/base/texts.h"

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

// Both tables: every Japanese text is code page 932 that converts to UTF-8 and back unchanged,
// every English text is plain ASCII, and the tables differ wherever the text has words.
TEST(Texts, EveryTextHasBothLanguages) {
    for (int i = 0; i < kTextCount; i++) {
        const auto id = static_cast<TextId>(i);
        const std::string name = kTextNames[static_cast<size_t>(i)];
        const std::string japanese = TextIn(Language::Japanese, id);
        const std::string english = TextIn(Language::English, id);
        EXPECT_FALSE(japanese.empty()) << name;
        EXPECT_FALSE(english.empty()) << name;
        EXPECT_EQ(Utf8ToSjis(SjisToUtf8(japanese)), japanese) << name;
        for (char c : english)
            EXPECT_TRUE(static_cast<unsigned char>(c) < 0x80) << name << ": " << english;
        EXPECT_NE(japanese, english) << name;
    }
    // The Japanese table holds the constants the game always had.
    EXPECT_EQ(TextIn(Language::Japanese, TextId::TitleMessage), kTextTitleMessage);
    EXPECT_EQ(TextIn(Language::Japanese, TextId::ErrorCaption), kErrorCaption);
    EXPECT_EQ(SjisToUtf8(TextIn(Language::Japanese, TextId::ResultTooMany)), "とりすぎ！");
}

// The typewriter moves two bytes a step into lines of 30 bytes: the English message is laid out
// in whole lines of 30 characters, no word cut, at most four lines.
TEST(Texts, EnglishTitleMessageFitsTheTypewritersLines) {
    const std::string message = TextIn(Language::English, TextId::TitleMessage);
    ASSERT_LE(message.size(), 4u * 30u);
    for (size_t start = 0; start < message.size(); start += 30) {
        const std::string line = message.substr(start, 30);
        EXPECT_NE(line.front(), ' ') << "'" << line << "'";
        if (start + 30 < message.size()) {
            EXPECT_TRUE(line.back() == ' ' || message[start + 30] == ' ') << "'" << line << "'";
        }
    }
}
