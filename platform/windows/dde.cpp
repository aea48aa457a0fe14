#include "platform/dde.h"

#include "platform/windows/wide.h"

#include <windows.h>

// This one needs <windows.h>.
#include <ddeml.h>

namespace platform {
namespace {

// The library's state for one client or server.
class Instance {
public:
    Instance(PFNCALLBACK callback, DWORD flags)
    {
        if (DdeInitializeW(&m_id, callback, flags | CBF_SKIP_ALLNOTIFICATIONS, 0) != DMLERR_NO_ERROR)
            m_id = 0;
    }
    ~Instance()
    {
        if (m_id)
            DdeUninitialize(m_id);
    }
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;

    DWORD Id() const { return m_id; }

private:
    DWORD m_id = 0;
};

// A service, topic or item. The handle is null for a text that is too long to be one.
class Name {
public:
    Name(const Instance& instance, std::u16string_view text)
        : m_instance(instance), m_handle(DdeCreateStringHandleW(instance.Id(), Wide(text).c_str(), CP_WINUNICODE))
    {
    }
    ~Name()
    {
        if (m_handle)
            DdeFreeStringHandle(m_instance.Id(), m_handle);
    }
    Name(const Name&) = delete;
    Name& operator=(const Name&) = delete;

    HSZ Handle() const { return m_handle; }

private:
    const Instance& m_instance;
    HSZ m_handle;
};

template <typename String>
String ContentOf(HDDEDATA data)
{
    constexpr DWORD kUnitSize = sizeof(typename String::value_type);
    String content(DdeGetData(data, nullptr, 0, 0) / kUnitSize, {});
    DdeGetData(data, reinterpret_cast<BYTE*>(content.data()), static_cast<DWORD>(content.size()) * kUnitSize, 0);
    return content;
}

class Conversation : public DdeConversation {
public:
    Conversation(const Instance& instance, HCONV handle) : m_instance(instance), m_handle(handle) {}
    ~Conversation() override { DdeDisconnect(m_handle); }

    std::optional<std::string> Request(std::u16string_view item, std::chrono::milliseconds timeout) override
    {
        const HDDEDATA data = DdeClientTransaction(nullptr, 0, m_handle, Name(m_instance, item).Handle(), CF_TEXT,
                                                   XTYP_REQUEST, static_cast<DWORD>(timeout.count()), nullptr);
        if (!data)
            return std::nullopt;
        auto reply = ContentOf<std::string>(data);
        DdeFreeDataHandle(data);
        return reply;
    }

private:
    const Instance& m_instance;
    HCONV m_handle;
};

class Client : public DdeClient {
public:
    bool IsReady() const { return m_instance.Id() != 0; }

    std::unique_ptr<DdeConversation> Connect(std::u16string_view service, std::u16string_view topic) override
    {
        const HCONV handle =
            DdeConnect(m_instance.Id(), Name(m_instance, service).Handle(), Name(m_instance, topic).Handle(), nullptr);
        return handle ? std::make_unique<Conversation>(m_instance, handle) : nullptr;
    }

private:
    static HDDEDATA CALLBACK DdeCallback(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR)
    {
        return nullptr;
    }

    Instance m_instance{DdeCallback, APPCMD_CLIENTONLY};
};

}  // namespace

std::unique_ptr<DdeClient> OpenDdeClient()
{
    auto client = std::make_unique<Client>();
    return client->IsReady() ? std::move(client) : nullptr;
}

struct DdeCommandServer::State {
    State(std::u16string_view serviceName, Handler commandHandler)
        : handler(std::move(commandHandler)), service(instance, serviceName)
    {
    }

    static HDDEDATA CALLBACK Callback(UINT type, UINT, HCONV, HSZ topic, HSZ, HDDEDATA data, ULONG_PTR, ULONG_PTR)
    {
        ULONG_PTR answer = 0;
        if (current && type == XTYP_CONNECT)
            answer = DdeCmpStringHandles(topic, current->systemTopic.Handle()) == 0;
        else if (current && type == XTYP_EXECUTE)
            answer = current->handler(ContentOf<std::u16string>(data).c_str()) ? DDE_FACK : DDE_FNOTPROCESSED;
        return reinterpret_cast<HDDEDATA>(answer);
    }

    // The library gives its callback nothing to tell servers apart by.
    static inline State* current = nullptr;

    Handler handler;
    Instance instance{Callback, APPCLASS_STANDARD | CBF_FAIL_ADVISES | CBF_FAIL_POKES | CBF_FAIL_REQUESTS};
    Name service;
    Name systemTopic{instance, u"System"};
};

DdeCommandServer::DdeCommandServer(std::u16string_view service, Handler handler)
    : m_state(std::make_unique<State>(service, std::move(handler)))
{
    State::current = m_state.get();
    DdeNameService(m_state->instance.Id(), m_state->service.Handle(), nullptr, DNS_REGISTER);
}

DdeCommandServer::~DdeCommandServer()
{
    DdeNameService(m_state->instance.Id(), m_state->service.Handle(), nullptr, DNS_UNREGISTER);
    State::current = nullptr;
}

}  // namespace platform
