#pragma once

// An icon of the resource script, as the host draws it: a shared handle that
// is never destroyed.
class CIcon
{
public:
    CIcon() = default;
    explicit CIcon(const void* handle) : m_handle(handle) {}
    const void* Handle() const { return m_handle; }

private:
    const void* m_handle = nullptr;
};

// The icon `id` of the resources, with all the sizes it holds, as the host
// loads it.
CIcon LoadResourceIcon(int id);
