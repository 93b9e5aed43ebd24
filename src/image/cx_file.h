#pragma once
// Byte streams for the picture codecs: one abstract stream, a buffered file stream and a growable
// memory stream. Every codec reads and writes only through CxFile, so the same code serves files
// and memory blocks.
#include <cstdint>
#include <cstdio>
#include <string>

namespace gs {

class CxFile {
public:
    virtual ~CxFile() = default;
    virtual bool Close() = 0;
    // Whole items of `size` bytes read or written.
    virtual size_t Read(void* buffer, size_t size, size_t count) = 0;
    virtual size_t Write(const void* buffer, size_t size, size_t count) = 0;
    // origin: 0 from the start, 1 from the current position, 2 from the end.
    virtual bool Seek(int32_t offset, int origin) = 0;
    virtual int32_t Tell() = 0;
    virtual int32_t Size() = 0;
    virtual bool Flush() = 0;
    virtual bool Eof() = 0;
    virtual int32_t Error() = 0;
    virtual bool PutC(uint8_t c) { return Write(&c, 1, 1) == 1; }
    // The next byte 0-255, or -1.
    virtual int32_t GetC() = 0;
};

class CxIOFile : public CxFile {
public:
    // Wraps a stream; the object closes only a stream it opened itself.
    explicit CxIOFile(std::FILE* stream = nullptr) : m_fp(stream), m_ownsFile(stream == nullptr) {}
    ~CxIOFile() override { Close(); }
    CxIOFile(const CxIOFile&) = delete;
    CxIOFile& operator=(const CxIOFile&) = delete;

    bool Open(const std::string& path, const char* mode);
    bool Close() override;
    size_t Read(void* buffer, size_t size, size_t count) override;
    size_t Write(const void* buffer, size_t size, size_t count) override;
    bool Seek(int32_t offset, int origin) override;
    int32_t Tell() override;
    int32_t Size() override;
    bool Flush() override;
    bool Eof() override;
    int32_t Error() override;
    bool PutC(uint8_t c) override;
    int32_t GetC() override;
    std::FILE* stream() { return m_fp; }

private:
    std::FILE* m_fp = nullptr;
    bool m_ownsFile = true;
};

class CxMemFile : public CxFile {
public:
    // Over a caller's buffer (not owned) or, without one, nothing until Open.
    explicit CxMemFile(uint8_t* buffer = nullptr, int32_t size = 0);
    // Over read-only data: writes fail.
    CxMemFile(const uint8_t* data, int32_t size, bool readOnly);
    ~CxMemFile() override;
    CxMemFile(const CxMemFile&) = delete;
    CxMemFile& operator=(const CxMemFile&) = delete;

    bool Open();
    bool Close() override;
    // The buffer; the stream stops owning it and the caller must free() it.
    uint8_t* GetBuffer();
    size_t Read(void* buffer, size_t size, size_t count) override;
    size_t Write(const void* buffer, size_t size, size_t count) override;
    bool Seek(int32_t offset, int origin) override;
    int32_t Tell() override;
    int32_t Size() override;
    bool Flush() override;
    bool Eof() override;
    int32_t Error() override;
    bool PutC(uint8_t c) override;
    int32_t GetC() override;
    int32_t Capacity() const { return m_capacity; }

private:
    bool Alloc(int64_t needed);
    uint8_t* m_buffer = nullptr;
    int32_t m_size = 0;
    bool m_ownsBuffer = false;
    int32_t m_position = 0;
    int32_t m_capacity = 0;
    bool m_readOnly = false;
    bool m_attached = false;  // a buffer (possibly still empty) is attached
};

}  // namespace gs
