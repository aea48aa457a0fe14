#include "app/options/gesture_page.h"

#include "app/options/command_combo_box.h"

#include <QHeaderView>
#include <QTreeWidget>

namespace {

constexpr int kMinSensitivity = 2;
constexpr int kMaxSensitivity = 20;
constexpr int kMaxStrokes = 11;

enum ListColumn { kStrokesColumn, kCommandColumn };
constexpr int kStrokesColumnWidth = 150;
constexpr int kCommandColumnWidth = 210;
constexpr int kStrokeButtonWidth = 36;

struct Stroke {
    QChar digit;  // as the settings hold it
    QChar arrow;
    int row;  // of its button
    int column;
};
constexpr Stroke kStrokes[] = {{u'8', u'↑', 0, 1}, {u'4', u'←', 1, 0}, {u'6', u'→', 1, 2}, {u'2', u'↓', 2, 1}};

// Characters that are no stroke are dropped.
QString ConvertStrokes(const QString& text, QChar Stroke::*from, QChar Stroke::*to)
{
    QString converted;
    for (const QChar character : text) {
        if (const auto stroke = std::ranges::find(kStrokes, character, from); stroke != std::end(kStrokes))
            converted += stroke->*to;
    }
    return converted;
}

QString ToArrows(const QString& digits)
{
    return ConvertStrokes(digits, &Stroke::digit, &Stroke::arrow);
}

QString ToDigits(const QString& arrows)
{
    return ConvertStrokes(arrows, &Stroke::arrow, &Stroke::digit);
}

Command CommandOf(const QTreeWidgetItem& row)
{
    return Command(row.data(kCommandColumn, Qt::UserRole).toInt());
}

}  // namespace

CPropertyPageGesture::CPropertyPageGesture(const OptionsContext& context)
    : m_list(new QTreeWidget), m_arrows(new QLineEdit), m_command(new CCommandComboBox(context.menuBar))
{
    CPropertyStore& settings = context.settings;
    QCheckBox* enabled = FlagBox(settings.general, General::MouseGestures, u"マウスジェスチャを有効にする");
    NumberEdit* sensitivity = ClampedEdit(settings.gestureSensitivity, NumberEdit::Sign::Unsigned);
    sensitivity->SetRange(kMinSensitivity, kMaxSensitivity);
    SetUpList(settings);
    EnableWhileChecked(enabled, {m_list});
    m_arrows->setReadOnly(true);

    QLayout* editors = Column({
        Fields({{"ジェスチャ", m_arrows}, {"機能", m_command}}),
        Row({
            Button("追加(&A)", this, &CPropertyPageGesture::OnAdd),
            Button("削除(&D)", this, &CPropertyPageGesture::OnDelete),
            Button("クリア(&C)", m_arrows, &QLineEdit::clear),
        }),
    });
    setLayout(Column({
        Row({enabled, Stretch(), LabelFor("マウス感度", sensitivity), sensitivity}),
        m_list,
        Group("コマンド登録", Row({StrokeButtons(), editors})),
        Note("※右クリックをしながらのマウス動作に機能を割り当てることができます。"),
    }));
}

void CPropertyPageGesture::SetUpList(CPropertyStore& settings)
{
    m_list->setHeaderLabels({"ジェスチャ", "機能"});
    m_list->setRootIsDecorated(false);
    m_list->setAllColumnsShowFocus(true);
    m_list->header()->setFirstSectionMovable(true);
    m_list->setColumnWidth(kStrokesColumn, kStrokesColumnWidth);
    m_list->setColumnWidth(kCommandColumn, kCommandColumnWidth);
    // Only a click: the selection also moves when a new gesture takes the top row, and the editors must then keep
    // what the user is building.
    connect(m_list, &QTreeWidget::itemClicked, this, &CPropertyPageGesture::OnClickList);

    for (const auto [digits, command] : settings.gestures.asKeyValueRange())
        ShowGesture(ToArrows(digits), command);
    WhenApplied([this, &settings] {
        settings.ClearGestures();
        for (QTreeWidgetItemIterator row(m_list); *row; ++row)
            settings.SetGesture(ToDigits((*row)->text(kStrokesColumn)), CommandOf(**row));
    });
}

QLayout* CPropertyPageGesture::StrokeButtons()
{
    auto* pad = new QGridLayout;
    const auto place = [pad](QPushButton* button, int row, int column) {
        button->setFixedWidth(kStrokeButtonWidth);
        pad->addWidget(button, row, column);
    };
    for (const Stroke& stroke : kStrokes)
        place(Button(stroke.arrow, this, [this, &stroke] { AppendStroke(stroke.arrow); }), stroke.row, stroke.column);
    place(Button("BS", this, [this] { m_arrows->setText(m_arrows->text().left(m_arrows->text().size() - 1)); }), 1, 1);
    return pad;
}

void CPropertyPageGesture::ShowGesture(const QString& arrows, Command command)
{
    QTreeWidgetItem* row = m_list->findItems(arrows, Qt::MatchExactly, kStrokesColumn).value(0);
    if (!row) {
        row = new QTreeWidgetItem({arrows});
        m_list->insertTopLevelItem(0, row);
    }
    row->setText(kCommandColumn, CommandTip(command));
    row->setData(kCommandColumn, Qt::UserRole, qint32(command));
    m_list->scrollToItem(row);
}

void CPropertyPageGesture::AppendStroke(QChar arrow)
{
    m_arrows->setText((m_arrows->text() + arrow).right(kMaxStrokes));
}

void CPropertyPageGesture::OnAdd()
{
    const Command command = m_command->GetSelectedCommand();
    if (command == Command::None || command == CCommandComboBox::kOtherCommand || m_arrows->text().isEmpty())
        return;
    ShowGesture(m_arrows->text(), command);
    m_arrows->clear();
    SetModified();
}

void CPropertyPageGesture::OnDelete()
{
    QTreeWidgetItem* row = m_list->selectedItems().value(0);
    if (!row)
        return;
    // The editors keep the deleted gesture, so it can be added again.
    const int position = m_list->indexOfTopLevelItem(row);
    delete row;
    m_list->setCurrentItem(m_list->topLevelItem(position));
    SetModified();
}

void CPropertyPageGesture::OnClickList()
{
    if (const QTreeWidgetItem* row = m_list->selectedItems().value(0)) {
        m_arrows->setText(row->text(kStrokesColumn));
        m_command->SelectCommand(CommandOf(*row));
    }
}
