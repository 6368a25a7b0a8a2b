#pragma once

#include <cstddef>
#include <cstdint>

// A 32-byte key in guarded memory: locked out of swap where the system
// allows it and wiped when the object ends.
class SecretKey {
public:
    static constexpr std::size_t kSize = 32;

    SecretKey();
    ~SecretKey();
    SecretKey(SecretKey&& other) noexcept;
    SecretKey& operator=(SecretKey&&) = delete;
    SecretKey(const SecretKey&) = delete;
    SecretKey& operator=(const SecretKey&) = delete;

    // False when no guarded memory could be had.
    bool valid() const { return m_bytes != nullptr; }
    std::uint8_t* data() { return m_bytes; }
    const std::uint8_t* data() const { return m_bytes; }

    static SecretKey Random();

private:
    std::uint8_t* m_bytes;
};
