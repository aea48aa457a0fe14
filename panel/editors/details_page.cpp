#include "panel/editors/details_page.h"

#include "kit/artwork.h"
#include "panel/item_image_list.h"
#include "store/link_item.h"

#include <QComboBox>
#include <QDateTime>
#include <QSlider>
#include <QStyle>

namespace {

constexpr QStringView kRankNames[] = {u"なし", u"A", u"B", u"C", u"D", u"E", u"F", u"G", u"H"};
constexpr int kMaxRank = std::size(kRankNames) - 1;
constexpr int kProxyIconCount = 12;

const QString kLinkIconTitle = QStringLiteral("リンクアイコン");

int LinkImage(int variant, bool /*open*/)
{
    return CItemImageList::GetLinkIconIndex(variant);
}

// A single digit is full-width, so that all names are equally long.
QString IconName(int variant)
{
    const int number = variant + 1;
    return "アイコン" + (number < 10 ? QString(QChar(u'０' + number)) : QString::number(number));
}

QLabel* DateLabel(ItemTime time)
{
    return new QLabel(time ? QDateTime::fromSecsSinceEpoch(time).toString(u"yyyy/MM/dd") : QString());
}

QFormLayout* DateFields(const LinkItem& item)
{
    return Fields({{"作成日", DateLabel(item.GetCreated())},
                   {"更新日", DateLabel(item.GetUpdated())},
                   {"最終訪問日", DateLabel(item.GetLastVisit())}});
}

// The slider with each rank's name under its stop.
QLayout* RankScale(QSlider* slider)
{
    const int step = 2 * slider->fontMetrics().height();
    slider->setFixedWidth(kMaxRank * step + slider->style()->pixelMetric(QStyle::PM_SliderLength, nullptr, slider));

    QHBoxLayout* names = Row({Stretch()});
    names->setSpacing(0);
    for (const QStringView name : kRankNames) {
        auto* label = new QLabel(name.toString());
        label->setAlignment(Qt::AlignCenter);
        label->setFixedWidth(step);
        names->addWidget(label);
    }
    names->addStretch(1);

    QVBoxLayout* scale = Column({Row({Stretch(), slider, Stretch()}), names});
    scale->setSpacing(0);
    return scale;
}

}  // namespace

ItemDetailsPage::ItemDetailsPage(LinkItem& item, const CItemImageList& images, const IconChoice& icons)
    : m_groups(Column({RankGroup(item), Row({Column({VisitGroup(item), IconGroup(item, images, icons)}),
                                             Column({DateFields(item), Stretch()})})}))
{
    setLayout(Column({m_groups, Stretch()}));
}

void ItemDetailsPage::AddGroup(QGroupBox* group)
{
    m_groups->addWidget(group);
}

QGroupBox* ItemDetailsPage::RankGroup(LinkItem& item)
{
    auto* slider = new QSlider(Qt::Horizontal);
    slider->setRange(0, kMaxRank);
    slider->setPageStep(1);
    slider->setTickPosition(QSlider::TicksBelow);
    slider->setValue(item.GetRank());
    // A file may hold a rank beyond the scale. It stays until the slider is moved.
    WhenApplied([&item, slider, stored = item.GetRank(), shown = slider->value()] {
        item.SetRank(slider->value() == shown ? stored : slider->value());
    });
    return Group("ランク", RankScale(slider));
}

QGroupBox* ItemDetailsPage::VisitGroup(LinkItem& item)
{
    auto* count = new NumberEdit;
    count->SetValue(item.GetVisitCount());
    // Visits are times, so a count can erase them but not make them up.
    WhenApplied([&item, count] {
        if (count->Value() == 0)
            item.ClearVisits();
    });
    QPushButton* reset = Button("<< リセット", this, [this, count] {
        count->SetValue(0);
        SetModified();
    });
    return Group("使用頻度（一月以内）", Row({count, LabelFor("回", count), Stretch(), reset}));
}

QGroupBox* ItemDetailsPage::IconGroup(LinkItem& item, const CItemImageList& images, const IconChoice& icons)
{
    auto* box = new QComboBox;
    box->setIconSize(kItemIconSize);
    box->setMaxVisibleItems(icons.count);
    for (int variant = 0; variant < icons.count; ++variant) {
        const auto picture = [&](bool open) {
            return images.GetIcon(icons.imageIndex(variant, open)).pixmap(kItemIconSize, devicePixelRatioF());
        };
        QIcon icon(picture(false));
        icon.addPixmap(picture(true), QIcon::Selected);
        box->addItem(icon, IconName(variant));
    }
    box->setCurrentIndex(item.GetIcon());
    Watch(box);
    // An icon that the list does not offer shows as no selection, and stays.
    WhenApplied([&item, box] {
        if (box->currentIndex() >= 0)
            item.SetIcon(box->currentIndex());
    });
    return Group(icons.title, Column({box}));
}

CGroupEditDlg2::CGroupEditDlg2(LinkItem& item, const CItemImageList& images)
    : ItemDetailsPage(item, images,
                      {"フォルダカラー", CItemImageList::kVariantCount,
                       item.GetType() == ItemType::Folder ? CItemImageList::GetFolderIconIndex
                                                          : CItemImageList::GetLinkGroupIconIndex})
{
}

CLinkEditDlg2::CLinkEditDlg2(LinkItem& item, const CItemImageList& images)
    : ItemDetailsPage(item, images, {kLinkIconTitle, CItemImageList::kVariantCount, LinkImage})
{
}

CProxyEditPage2::CProxyEditPage2(LinkItem& item, const CItemImageList& images)
    : ItemDetailsPage(item, images, {kLinkIconTitle, kProxyIconCount, LinkImage})
{
    AddGroup(Group("次で使用するアドレスにはプロキシを使用しない",
                   Column({TextEdit(item.StoredURL(), std::bind_front(&LinkItem::SetURL, &item)),
                           Note("セミコロン( ; )を使用してエントリを分けてください")})));
}
