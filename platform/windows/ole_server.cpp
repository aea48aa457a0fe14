#include "platform/ole_server.h"

#include "platform/windows/wide.h"

#include <ole2.h>
#include <wrl/client.h>

namespace platform {
namespace {

using Microsoft::WRL::ComPtr;

constexpr UINT kIdlePatienceMs = 30'000;

// Documents and locks that other programs hold. All calls come on the thread that serves.
int uses = 0;

void EndUse()
{
    if (--uses == 0)
        PostQuitMessage(0);
}

// Counts its references and deletes itself after the last.
template <typename Interface>
class ComObject : public Interface {
public:
    virtual ~ComObject() = default;

    STDMETHODIMP QueryInterface(REFIID id, void** object) override
    {
        *object = id == __uuidof(IUnknown) || id == __uuidof(Interface) ? static_cast<Interface*>(this) : nullptr;
        if (!*object)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }

    STDMETHODIMP_(ULONG) AddRef() override { return ++m_references; }

    STDMETHODIMP_(ULONG) Release() override
    {
        const ULONG left = --m_references;
        if (left == 0)
            delete this;
        return left;
    }

private:
    ULONG m_references = 0;
};

// The document as other programs see it. It offers them no members.
class Document : public ComObject<IDispatch> {
public:
    Document() { ++uses; }
    ~Document() override { EndUse(); }

    STDMETHODIMP GetTypeInfoCount(UINT* count) override
    {
        *count = 0;
        return S_OK;
    }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return DISP_E_BADINDEX; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return DISP_E_UNKNOWNNAME; }
    STDMETHODIMP Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
    {
        return DISP_E_MEMBERNOTFOUND;
    }
};

class DocumentFactory : public ComObject<IClassFactory> {
public:
    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID id, void** object) override
    {
        *object = nullptr;
        return outer ? CLASS_E_NOAGGREGATION : ComPtr<IDispatch>(new Document)->QueryInterface(id, object);
    }

    STDMETHODIMP LockServer(BOOL lock) override
    {
        if (lock)
            ++uses;
        else
            EndUse();
        return S_OK;
    }
};

void CALLBACK QuitIfUnused(HWND, UINT, UINT_PTR, DWORD)
{
    if (uses == 0)
        PostQuitMessage(0);
}

}  // namespace

bool ServeOleClass(std::u16string_view classId)
{
    CLSID id;
    DWORD registration = 0;
    const ComPtr<IClassFactory> factory(new DocumentFactory);
    if (FAILED(CLSIDFromString(Wide(classId).c_str(), &id)) ||
        FAILED(CoRegisterClassObject(id, factory.Get(), CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE, &registration)))
        return false;

    const UINT_PTR timer = SetTimer(nullptr, 0, kIdlePatienceMs, QuitIfUnused);
    // Somebody new may have come between the last release and its quit message.
    do {
        for (MSG message; GetMessageW(&message, nullptr, 0, 0) > 0;)
            DispatchMessageW(&message);
    } while (uses > 0);
    KillTimer(nullptr, timer);
    CoRevokeClassObject(registration);
    return true;
}

}  // namespace platform
