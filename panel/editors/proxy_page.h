// The first page of a proxy entry's sheet: its title and the servers of its definition.
#pragma once

#include "kit/form_page.h"
#include "store/link_item.h"

class CProxyEditPage1 : public FormPage {
public:
    explicit CProxyEditPage1(LinkItem& item);

private:
    struct Definition {
        std::array<ProxyServer, kProxyProtocolCount> servers;
        bool bypassLocal = false;
        bool sameProxy = false;

        bool operator==(const Definition&) const = default;
    };

    static Definition DefinitionOf(const LinkItem& item);
    QLayout* ServerGrid(QCheckBox* sameProxy);

    Definition m_definition;
};
