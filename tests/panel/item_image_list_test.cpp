/*
 * Pins down how item images are numbered and drawn. One test fixes the index that a type, a
 * variant and an open state lead to. The other gathers indices from the lookup functions, draws
 * the image behind each and demands that no two look alike.
 */
#include "kit/artwork.h"
#include "panel/item_image_list.h"
#include "store/link_item.h"
#include "tests/support/widgets/widget_test_main.h"

#include <QTest>

class ItemImageListTest : public QObject {
    Q_OBJECT

private slots:
    void typeAndVariantChooseTheImage()
    {
        constexpr int kUnknown = 171;
        // Root carries variant 7 and still gets 0 and 1, so its variant plays no part. For a
        // folder 14 still has an image and 15 has none. The limits have to be checked before any
        // arithmetic on the variant, as doubling 0x7fffffff overflows an int.
        const struct {
            ItemType type;
            int variant, closed, open;
        } cases[] = {
            {ItemType::Root, 7, 0, 1},
            {ItemType::SettingsRoot, 0, 2, 3},
            {ItemType::Folder, 14, 76, 77},
            {ItemType::LinkBarFolder, 1, 24, 25},
            {ItemType::LinkGroup, 2, 86, 87},
            {ItemType::Link, 14, 167, 167},
            {ItemType::FixedProxy, 0, 125, 125},
            {ItemType::Folder, 15, kUnknown, kUnknown},
            {ItemType::Link, -1, kUnknown, kUnknown},
            {ItemType::LinkGroup, 0x7fffffff, kUnknown, kUnknown},
            {ItemType(6), 0, kUnknown, kUnknown},
            {ItemType(81), 0, kUnknown, kUnknown},
        };
        for (const auto& [type, variant, closed, open] : cases) {
            LinkItem item(type, "item");
            item.SetIcon(variant);
            QCOMPARE(CItemImageList::GetIconIndex(item, false), closed);
            QCOMPARE(CItemImageList::GetIconIndex(item, true), open);
        }
    }

    void everyChoiceHasAPictureOfItsOwn()
    {
        // The table above gives these four to the root and the settings root, closed and open.
        QList<int> indices = {0, 1, 2, 3};
        for (const MiscIcon icon : {MiscIcon::Empty, MiscIcon::Up, MiscIcon::Unknown})
            indices << CItemImageList::GetMiscIconIndex(icon);
        for (int variant = 0; variant < CItemImageList::kVariantCount; ++variant) {
            indices << CItemImageList::GetLinkIconIndex(variant);
            for (const bool open : {false, true})
                indices << CItemImageList::GetFolderIconIndex(variant, open)
                        << CItemImageList::GetLinkGroupIconIndex(variant, open);
        }
        const CItemImageList list;
        QList<QImage> seen;
        for (const int index : indices) {
            const QImage picture = list.GetIcon(index).pixmap(kItemIconSize).toImage();
            // Images are compared by their pixels, so two indices with equal drawings fail here,
            // and so does an index that was handed out twice.
            QVERIFY2(!seen.contains(picture), qPrintable(QString::number(index)));
            seen << picture;
        }
    }
};

QUILLMERE_WIDGET_TEST_MAIN(ItemImageListTest)
#include "item_image_list_test.moc"
