/*
 * Checks the reversible codec for setting values. Encoding trims the text and combines each
 * character with the key, which is walked from its end and starts over when used up; a byte equal
 * to its key byte stays as it is, and the output is upper-case hex. Decoding accepts either case.
 * When no key is given the default key applies, which can be replaced and then reset to the
 * built-in one. Input that is not whole hex pairs decodes to an empty string.
 */
#include "core/Ob_SettingCodec.h"

#include <gtest/gtest.h>

TEST(SettingCodec, KeyIsWalkedBackwardsAndBytesEqualToTheirKeyStay)
{
    struct Case
    {
        QString text, key, encoded;
    };
    const Case cases[] = {
        {"AB", "xy", "383A"},       // 'A'^'y', 'B'^'x'
        {"ABC", "xy", "383A3A"},    // the key starts over
        {"y", "xy", "79"},          // equal to its key byte: unchanged
        {"  AB  ", "xy", "383A"},   // trimmed
        {"", "xy", ""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(EncodeSetting(c.text, c.key), c.encoded) << c.text.toStdString();
        EXPECT_EQ(DecodeSetting(c.encoded, c.key), c.text.trimmed()) << c.text.toStdString();
    }
}

TEST(SettingCodec, RoundTripWithTheDefaultKeyAndBadInput)
{
    const QString texts[] = {"SUPERUSER", "UFA:1,0,1,0,0", "Zürich €uro", "Tz4Qe"};
    for (const QString &text : texts) {
        const QString encoded = EncodeSetting(text);
        EXPECT_NE(encoded, text);
        EXPECT_EQ(encoded, encoded.toUpper());
        EXPECT_EQ(DecodeSetting(encoded), text);
        EXPECT_EQ(DecodeSetting(encoded.toLower()), text);
    }
    EXPECT_EQ(DefaultSettingKey(), BuiltInSettingKey());
    SetDefaultSettingKey("abcde");
    EXPECT_EQ(EncodeSetting("x"), EncodeSetting("x", "abcde"));
    // Setting an empty key puts the built-in key back as the default.
    SetDefaultSettingKey(QString());
    EXPECT_EQ(DefaultSettingKey(), BuiltInSettingKey());

    for (const QString bad : {"ABC", "GG", "plain text"})
        EXPECT_EQ(DecodeSetting(bad), QString()) << bad.toStdString();
}
