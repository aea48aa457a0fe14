#include "store/archive.h"
#include "tests/support/document_fixture.h"
#include "tests/support/test_main.h"
#include "written_by_hand.h"

#include <algorithm>

namespace {

bool Load(LinkTree& tree, const QByteArray& bytes)
{
    ArchiveReader archive(bytes);
    return tree.Serialize(archive);
}

QByteArray Stored(const LinkTree& tree)
{
    ArchiveWriter archive;
    tree.Serialize(archive);
    return archive.Bytes();
}

}  // namespace

class ArchiveTest : public QObject {
    Q_OBJECT

    FakeMessages m_messages;
    LinkTree m_tree{m_messages};

private slots:
    void TextsTakeTheShortestForm()
    {
        const std::pair<QString, QByteArray> cases[] = {
            {"ア", QByteArray::fromHex("028341")},
            {QString(254, 'x'), "\xFE" + QByteArray(254, 'x')},
            {QString(300, 'x'), QByteArray::fromHex("ff2c01") + QByteArray(300, 'x')},
            {QString(0xFFFE, 'x'), QByteArray::fromHex("fffffffeff0000") + QByteArray(0xFFFE, 'x')},
            {"é😀", QByteArray::fromHex("fffeff03e9003dd800de")},
        };
        for (const auto& [text, bytes] : cases) {
            ArchiveWriter writer;
            writer.WriteText(text);
            QCOMPARE(writer.Bytes(), bytes);
            QCOMPARE(ArchiveReader(bytes).ReadText(), text);
        }
    }

    void EveryFieldIsReadAndWrittenInItsPlace()
    {
        const ItemTime visit = CurrentItemTime();
        // The keys "3", "4", "1" and "2" fall into the buckets 0, 1, 15 and 16.
        QList<HandRecord> records = SmallCollection();
        records[2].visits = {visit, visit - 1};
        QVERIFY(Load(m_tree, HandTree(records)));
        QCOMPARE(Outline(m_tree), "F(A) B");
        const LinkItem& link = *m_tree.Find(3);
        QCOMPARE(link.GetURL() + link.GetComment(), "urlcomment");
        QCOMPARE(QList({link.GetRank(), link.GetIcon(), link.GetCreated(), link.GetUpdated(), link.GetLastVisit()}),
                 QList({3, 5, 1000, 2000, visit}));
        QCOMPARE(Stored(m_tree), HandTree({records[2], records[3], records[0], records[1]}));
    }

    void ReadingForgetsOldVisitsAndTheExpandedMark()
    {
        const ItemTime now = CurrentItemTime();
        const QList<ItemTime> visits{now - 61 * kSecondsPerDay, now - 59 * kSecondsPerDay, now - 60 * kSecondsPerDay};
        QVERIFY(Load(m_tree, HandTree({{.flags = 0x10071, .visits = visits}})));
        QCOMPARE(Stored(m_tree), HandTree({{.flags = 0x10070, .visits = {visits[1]}}}));
    }

    void UnsoundLinksAreRefused()
    {
        const std::function<void(QList<HandRecord>&)> damages[] = {
            [](auto& records) { records.removeFirst(); },  // no root
            [](auto& records) { records[3].next = 2; },    // a circle of siblings
            [](auto& records) { records[2].child = 1; },   // an ancestor as a child
            [](auto& records) { records[2].next = 4; },    // reached twice
        };
        m_tree.Reset();
        for (const auto& damage : damages) {
            QList<HandRecord> records = SmallCollection();
            damage(records);
            QVERIFY(!Load(m_tree, HandTree(records)));
            QCOMPARE(m_tree.GetItemCount(), 1);
        }
    }

    void ALinkToNothingEndsTheWalkAndLosesNoRecord()
    {
        QList<HandRecord> records = SmallCollection();
        records[1].next = 99;
        QVERIFY(Load(m_tree, HandTree(records)) && Load(m_tree, Stored(m_tree)));
        QCOMPARE(Outline(m_tree), "F(A)");
        QCOMPARE(m_tree.GetTitle(4), "B");
    }

    void EntriesAreTakenInAnyOrderAndTheLastOfAnIdCounts()
    {
        QList<HandRecord> records = SmallCollection();
        records[3].id = 70000;  // beyond the usual ids
        records[1].next = 70000;
        HandRecord stale = records[2];
        stale.title = ShortText("old");
        records.append(stale);
        std::ranges::reverse(records);
        QVERIFY(Load(m_tree, HandTree(records)));
        QCOMPARE(Outline(m_tree), "F(A) B");
        QCOMPARE(m_tree.GetItemCount(), 4);
        QVERIFY(Load(m_tree, Stored(m_tree)));
        QCOMPARE(Outline(m_tree), "F(A) B");
    }

    void TextsThatWereReadTogetherChangeAlone()
    {
        QList<HandRecord> records = SmallCollection();
        records[2].title = ShortText("\x83\x41\x83\x43");  // "アイ"
        QVERIFY(Load(m_tree, HandTree(records)));
        QString title = m_tree.Find(3)->GetTitle();
        QString url = m_tree.Find(3)->GetURL();
        title += "+";
        url.prepend("-");
        QCOMPARE(m_tree.GetTitle(3) + m_tree.GetURL(3) + m_tree.Find(3)->GetComment(), "アイurlcomment");
        QCOMPARE(title + url, "アイ+-url");
        m_tree.Reset();
        for (QString* text : {&title, &url})
            text->append(QString(100, 'x'));
        QCOMPARE(title + url, "アイ+" + QString(100, 'x') + "-url" + QString(100, 'x'));
    }

    void NoCutOrChangedByteBreaksTheReader()
    {
        const QByteArray sound = HandTree(SmallCollection());
        for (qsizetype at = 0; at < sound.size(); ++at) {
            QVERIFY(!Load(m_tree, sound.left(at)));
            for (const char value : QByteArray::fromHex("000102030430317f80feff")) {
                QByteArray changed = sound;
                changed[at] = value;
                if (!Load(m_tree, changed))
                    continue;
                const QString outline = Outline(m_tree);
                QVERIFY(Load(m_tree, Stored(m_tree)));
                QCOMPARE(Outline(m_tree), outline);
            }
        }
    }

    void HugeTreesNeedNoStack()
    {
        constexpr int kItems = 65000;
        for (const bool deep : {false, true}) {
            DocumentFixture f;
            LinkTreeEx& tree = f.doc->GetLinkExtractTree();
            const ItemId top = tree.InsertItem({ItemType::Folder, "top"}, kRootId, kInsertLast);
            for (ItemId n = 1, last = top; n < kItems; ++n)
                last = tree.InsertItem({ItemType::Folder, QString::number(n)}, deep ? last : top, kInsertLast);
            QVERIFY(Load(tree, Stored(tree)));
            tree.SortRecursive(kRootId, SortColumn::Title, {});
            tree.ClearMarks(kRootId);
            QVERIFY(tree.Cut({top}, kRootId));
            QCOMPARE(tree.GetItemCount(), 1);
            QVERIFY(tree.Paste(kRootId));
            QCOMPARE(tree.GetItemCount(), kItems + 1);
        }
    }
};

QUILLMERE_TEST_MAIN(ArchiveTest)
#include "archive_test.moc"
