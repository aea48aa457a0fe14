#include "panel/editors/proxy_page.h"

namespace {

// In the order of ProxyProtocol.
constexpr QStringView kProtocolLabels[kProxyProtocolCount] = {u"HTTP(&H):", u"Secure(&S):", u"FTP(&F):", u"Gopher(&G)",
                                                              u"Socks(&C):"};

enum GridColumn { LabelColumn, HostColumn, ColonColumn, PortColumn };

}  // namespace

CProxyEditPage1::CProxyEditPage1(LinkItem& item) : m_definition(DefinitionOf(item))
{
    QLineEdit* title = TextEdit(item.StoredTitle(), std::bind_front(&LinkItem::SetTitle, &item));
    QCheckBox* sameProxy = CheckBox("すべてのプロトコルで同じプロキシサーバを使用する", m_definition.sameProxy);
    QCheckBox* bypassLocal = CheckBox("ローカルアドレスにはプロキシを通さない", m_definition.bypassLocal);
    setLayout(Column({
        Fields({{"タイトル", title}}),
        Group("プロキシ詳細", Column({ServerGrid(sameProxy), sameProxy, bypassLocal})),
        Stretch(),
    }));

    // A pasted definition may say more than the page shows, so it is only rewritten when the user has changed it.
    WhenApplied([=, this, &item] {
        m_definition.sameProxy = sameProxy->isChecked();
        m_definition.bypassLocal = bypassLocal->isChecked();
        if (m_definition != DefinitionOf(item))
            item.SetProxyDefinition(m_definition.servers, m_definition.bypassLocal, m_definition.sameProxy);
    });
}

CProxyEditPage1::Definition CProxyEditPage1::DefinitionOf(const LinkItem& item)
{
    Definition definition{.bypassLocal = item.IsBypassLocal(), .sameProxy = item.IsSameProxy()};
    for (int protocol = 0; protocol < kProxyProtocolCount; ++protocol)
        definition.servers[protocol] = item.GetProxyServer(ProxyProtocol(protocol));
    return definition;
}

QLayout* CProxyEditPage1::ServerGrid(QCheckBox* sameProxy)
{
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel("種類"), 0, LabelColumn);
    grid->addWidget(new QLabel("使用するプロキシのアドレス"), 0, HostColumn);
    grid->addWidget(new QLabel("ポート"), 0, PortColumn);
    grid->setColumnStretch(HostColumn, 1);

    for (int protocol = 0; protocol < kProxyProtocolCount; ++protocol) {
        QLineEdit* host = TextEdit(m_definition.servers[protocol].host);
        QLineEdit* port = TextEdit(m_definition.servers[protocol].port);
        port->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("00000000")));
        QLabel* label = LabelFor(kProtocolLabels[protocol].toString(), host);
        const int row = protocol + 1;
        grid->addWidget(label, row, LabelColumn);
        grid->addWidget(host, row, HostColumn);
        grid->addWidget(new QLabel(":"), row, ColonColumn);
        grid->addWidget(port, row, PortColumn);
        if (ProxyProtocol(protocol) != ProxyProtocol::Http)
            DisableWhileChecked(sameProxy, {label, host, port});
    }
    return grid;
}
