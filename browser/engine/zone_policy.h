// The user's cookie policies, kept where the Internet zone keeps them.
#pragma once

#include <QObject>

namespace platform {
class Registry;
}

enum class UrlAction : quint32 { Cookies = 0x1A02, SessionCookies = 0x1A03 };
enum class UrlPolicy : quint32 { Allow = 0, Query = 1, Disallow = 3 };

class CZonePolicy : public QObject {
    Q_OBJECT

public:
    explicit CZonePolicy(platform::Registry& registry) : m_registry(registry) {}

    // Allow where the user has chosen nothing.
    UrlPolicy GetPolicy(UrlAction action) const;
    // Also switches the zone to a custom level. Answers whether both were stored.
    bool SetPolicy(UrlAction action, UrlPolicy policy);

signals:
    void Changed();

private:
    platform::Registry& m_registry;
};
