/*
 * Checks how text passes between Unicode and code page 932 without losing anything. Encode gives
 * no result when a character has no code, and StoredText keeps the bytes it came from for as long
 * as its text is not edited. In the text of a whole file a byte that cannot be read is held as a
 * lone surrogate, 81 as U+DC81, and EncodeFile turns it back. The tests after these cover what
 * builds on the bytes: cuts, wildcards and form encoding.
 */
#include "base/code_page.h"
#include "base/text_conv.h"
#include "platform/code_page.h"
#include "tests/support/test_main.h"

using namespace Qt::StringLiterals;

class TextTest : public QObject {
    Q_OBJECT

private slots:
    void OnlyWhatComesBackUnchangedFits()
    {
        QCOMPARE(cp932::Encode(u"a\\~表①"), QByteArray("a\\~\x95\x5C\x87\x40"));
        QCOMPARE(cp932::Decode("a\\~\x95\x5C\x87\x40"), "a\\~表①");
        // The last two look like characters that the code page has, the wave dash and the
        // backslash shown as a yen sign, but would come back as others, so they do not fit.
        for (const QString text : {"😀", "한", "é", "\u301C", "\u00A5"})
            QVERIFY2(!cp932::Encode(text), qPrintable(text));
    }

    // The code page's tables against the system's own conversion, code by code.
    void EveryCodeReadsAsTheSystemReadsIt()
    {
        int characters = 0;
        const auto check = [&](const QByteArray& code) {
            // A code counts as a character if the system reads it as one unit other than U+FFFD
            // and writes that unit as the same bytes. This leaves out second codes of one
            // character, which the system writes differently.
            const std::u16string system = platform::DecodeCp932(code.toStdString());
            const bool character =
                system.size() == 1 && system[0] != u'\uFFFD' && platform::EncodeCp932(system) == code.toStdString();
            const StoredText text = StoredText::FromBytes(code);
            // The bytes must come back for every code. A character must also be shown as the
            // system shows it, and the text of anything else must not encode to the code, or kept
            // bytes could not be told from typed text.
            if (text.Encode() != code || (character && text.Shown() != QString::fromStdU16String(system)) ||
                (!character && cp932::Encode(text.Shown()) == code))
                return false;
            characters += character;
            return true;
        };
        for (int lead = 0; lead < 0x100; ++lead) {
            const QByteArray single(1, char(lead));
            QVERIFY2(check(single), qPrintable(QString::number(lead, 16)));
            // A byte that is a character by itself starts no pair. All others are tried with each
            // of the 256 second bytes.
            if (cp932::Encode(cp932::Decode(single)) == single)
                continue;
            for (int trail = 0; trail < 0x100; ++trail) {
                const QByteArray pair = single + char(trail);
                QVERIFY2(check(pair), pair.toHex().constData());
            }
        }
        // If the system's conversion failed, no code would count as a character and the checks
        // above would prove little.
        QVERIFY(characters > 7000);
    }

    void BytesThatReadAsNoCharacterAreKept()
    {
        // A byte with no meaning, a first byte with nothing after it, and two codes of characters
        // that are written with another code.
        const struct {
            QByteArray bytes;
            QString shown;
        } cases[] = {
            {"a\x80", u"a\uFFFD"_s},
            {"\x83\x41\x81", u"ア\uFFFD"_s},
            {"\x87\x90\x41", u"≒A"_s},  // ≒ is written 81 E0
            {"\xED\x40", u"纊"_s},      // written FA 5C
        };
        for (const auto& [bytes, shown] : cases) {
            const StoredText text = StoredText::FromBytes(bytes);
            QCOMPARE(text.Encode(), bytes);
            QCOMPARE(text.Bytes(), bytes);
            QCOMPARE(text.Shown(), shown);
            QCOMPARE(cp932::Decode(bytes), shown);
            // Writing the shown text would not give these bytes back, so they have to be kept
            // beside it.
            QVERIFY(cp932::Encode(shown) != bytes);
            // What the user typed over it is written afresh, here in the form for texts that do not fit.
            QVERIFY(text.Edited(text.Shown()) == text);
            QVERIFY(text.Edited(shown + 'x') == StoredText(shown + 'x'));
            QCOMPARE(text.Edited(shown + 'x').Encode(), cp932::Encode(shown + 'x'));

            // The same in the text of a whole file.
            const QString file = cp932::DecodeFile(bytes);
            QCOMPARE(cp932::EncodeFile(file), bytes);
            QCOMPARE(cp932::ForDisplay(file), shown);
            const StoredText fromFile = StoredText::FromFileText(file);
            // An edit that leaves the shown text as it was keeps the bytes, so opening and
            // confirming a dialog changes nothing.
            QCOMPARE(fromFile.Edited(shown).FileText(), file);
            QCOMPARE(cp932::EncodeFile(fromFile.Edited(shown + 'x').FileText()), cp932::EncodeFile(shown + 'x'));
        }
        // Kept bytes that would join with what follows into another character do not fit.
        QCOMPARE(cp932::EncodeFile(cp932::DecodeFile("\x81") + u'@'), QByteArray::fromHex("fffe81dc4000"));
        // 81 40 is the wide space and @ is 40. Written as bytes, the kept 81 before it would read
        // as that space, so the text above goes out as UTF-16 with the unit DC81.
        QCOMPARE(cp932::Decode("\x81\x40"), u"\u3000"_s);
        // The address carries the bytes as they came, %87%90, and not 81 E0, the usual code of ≒.
        QCOMPARE(StoredText::FromBytes("http://a/\x87\x90\x80").ForAddress(), "http://a/%87%90%80");
        QCOMPARE(cp932::ForAddress(cp932::DecodeFile("http://a/\x87\x90\x80")), "http://a/%87%90%80");
        // Characters whose second half looks like a kept byte are no kept bytes.
        QCOMPARE(cp932::ForDisplay(u"💩"_s), u"💩"_s);
        // What the code page lacks is given in UTF-8.
        QCOMPARE(cp932::Bytes(u"a💩"), QByteArray("a\xF0\x9F\x92\xA9"));
    }

    // A text that came as code units is those units, also where they are no character: none of them is ever taken
    // for a kept byte.
    void UnitsAreNeverKeptBytes()
    {
        const std::initializer_list<char16_t> lone[] = {{0xDC80, 'C'}, {0xDC87, 0xDC90}, {'A', 0xD800, 'B'}, {0xDCFF}};
        for (const auto& list : lone) {
            const QString units(reinterpret_cast<const QChar*>(std::data(list)), qsizetype(list.size()));
            const StoredText text(units);
            // Encoding DC80 as the byte 80 would make another text of these units, so they have no
            // code at all.
            QVERIFY2(!text.Encode() && !cp932::Encode(units), qPrintable(QString(units).toUtf8().toHex()));
            QCOMPARE(text.Shown(), units);
            QCOMPARE(text.ForAddress(), units);
        }
    }

    void BytesAndCutsRespectCharacters()
    {
        // The two encodings stand side by side in one result, ア from the code page and é in UTF-8.
        QCOMPARE(cp932::Bytes(u"アé"), QByteArray("\x83\x41\xC3\xA9"));
        // The limit counts bytes as Bytes gives them: 1 + 2 + 2 exceeds 4, so the cut falls after
        // ア. 😀 takes four, so it goes whole at a limit of 4 and stays at 5.
        QCOMPARE(cp932::Left(u"aアイ", 4), "aア");
        QCOMPARE(cp932::Left(u"a😀b", 4), "a");
        QCOMPARE(cp932::Left(u"a😀b", 5), "a😀");
    }

    void FilesTurnWideOnlyWhenTheyMust()
    {
        QCOMPARE(cp932::EncodeFile(u"ア"), QByteArray("\x83\x41"));
        // é has no code, so the file becomes UTF-16 with its mark.
        QCOMPARE(cp932::EncodeFile(u"é"), QByteArray::fromHex("fffee900"));
        QCOMPARE(cp932::DecodeFile(QByteArray::fromHex("fffee900")), "é");
        // A file in UTF-8 is read too if it starts with that encoding's mark.
        QCOMPARE(cp932::DecodeFile(QByteArray::fromHex("efbbbfc3a9")), "é");
    }

    void Wildcards()
    {
        // Only * is special, ? stands for itself, and case counts. The parts around a * must not
        // overlap, so "ab*ba" needs at least four characters.
        const struct {
            QString pattern, text;
            bool matches;
        } cases[] = {
            {"", "", true},
            {"", "a", false},
            {"*", "", true},
            {"a*", "abc", true},
            {"a*", "ba", false},
            {"*.jp", "x.JP", false},
            {"a?c", "abc", false},
            {"a*b*c", "abcbc", true},
            {"ab*ba", "aba", false},
            {"*A", "ア", true},                                            // its second byte is the letter
            {QString("*a").repeated(40) + "b", QString(200, 'a'), false},  // would never end when backtracking
        };
        for (const auto& [pattern, text, matches] : cases)
            QVERIFY2(CTextConv::MatchWildcard(pattern, text) == matches, qPrintable(pattern + " on " + text));
    }

    void FormEncoding()
    {
        QCOMPARE(CTextConv::UrlEncode(u"a b&c~_-.*"), "a+b%26c%7E_-.*");
        // The second byte of ア is 41, the letter A, which needs no escape.
        QCOMPARE(CTextConv::UrlEncode(u"ア"), "%83A");
        // One character without a code turns the whole text to UTF-8, ア included, unlike Bytes
        // above.
        QCOMPARE(CTextConv::UrlEncode(u"アé"), "%E3%82%A2%C3%A9");
        QCOMPARE(CTextConv::UrlEncode(u"abc", 2), "ab");
    }

    void OnlyTheLostHIsGivenBack()
    {
        QStringList urls{"ttp://a", "ttps://a", "TTP://a", "http://a"};
        for (QString& url : urls)
            CTextConv::FixUrlScheme(url);
        QCOMPARE(urls, QStringList({"http://a", "ttps://a", "TTP://a", "http://a"}));
    }
};

QUILLMERE_TEST_MAIN(TextTest)
#include "text_test.moc"
