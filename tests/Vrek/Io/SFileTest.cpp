/*
 * Checks how a file request moves from idle through queued and reading to done or failed, and
 * which code each refusal returns. The plain tests run with no I/O manager alive; the others use
 * the fixture, whose Put and Get reach files on disk and whose Frame lets the manager take a step.
 * A read takes one frame to start and another to complete, whereas Write has finished when it
 * returns. A request that is cancelled, freed or destroyed while pending must drop out of the
 * queue.
 */
#include "Vrek/Io/SFile.h"

#include "tests/Vrek/Io/IoTestFixture.h"

#include <cstring>
#include <memory>

using iotest::Data;
using iotest::IoFixture;

namespace {

TEST(SFileText, CodesOfTheFileModule) {
    const struct {
        int32_t code;
        const char* text;
    } table[] = {
        {-5, "file busy error"},   {-4, "file write error"}, {-3, "file read error"},
        {-2, "file stream error"}, {-1, "file open error"},  {0, "VREK I/O Manager"},
        {1, "file name : %s\n"},
    };
    for (const auto& row : table)
        EXPECT_STREQ(SFileText(row.code), row.text) << row.code;
    // The codes just outside the table, -6 and 2, give null rather than a default text.
    EXPECT_EQ(SFileText(-6), nullptr);
    EXPECT_EQ(SFileText(2), nullptr);
}

TEST(SFileConstruction, EmptyAndIdle) {
    SFile f;
    EXPECT_EQ(f.GetState(), FILE_IDLE);
    EXPECT_EQ(f.GetSize(), 0);
    EXPECT_EQ(f.GetData(), nullptr);
    EXPECT_TRUE(f.GetName().empty());
}

TEST(SFileAlone, ReadWithoutAnIoManagerFails) {
    // The result depends on no manager being registered, so a manager left over from another test
    // has to stop this one here.
    ASSERT_EQ(GetIOMan(), nullptr);
    SFile f;
    f.SetName("\\x.bin");
    EXPECT_EQ(f.Read(), -1);
    EXPECT_EQ(f.GetState(), FILE_FAILED);
    // A failed read leaves nothing pending, so waiting succeeds at once.
    EXPECT_TRUE(f.WaitAll());
    EXPECT_EQ(f.GetPath(), "\\x.bin");
}

using SFileTest = IoFixture;

// Both pending states, queued and reading, refuse a second read with -5, and the refusal does not
// disturb the first request.
TEST_F(SFileTest, SecondReadWhileQueuedIsBusyAndTheFirstCompletes) {
    Put("common/a.txt", "alpha");
    SFile f;
    f.SetName("\\common\\a.txt");
    EXPECT_EQ(f.Read(), 0);
    EXPECT_EQ(f.GetState(), FILE_QUEUED);
    EXPECT_EQ(f.Read(), -5);
    EXPECT_TRUE(Logged("file busy error"));
    Frame(); // started
    EXPECT_EQ(f.GetState(), FILE_READING);
    EXPECT_EQ(f.Read(), -5);
    Frame(); // completed
    EXPECT_EQ(f.GetState(), FILE_DONE);
    EXPECT_EQ(Data(f), "alpha");
    EXPECT_EQ(io.GetRequestCount(), 0);
}

// An empty name is refused inside the call itself, so no frame is needed to see the failure.
TEST_F(SFileTest, EmptyNameFailsAndQueuesNothing) {
    SFile f;
    EXPECT_EQ(f.Read(), -1);
    EXPECT_EQ(f.GetState(), FILE_FAILED);
    EXPECT_EQ(io.GetRequestCount(), 0);
    EXPECT_TRUE(Logged("file open error"));
    SFile w;
    EXPECT_EQ(w.Write(), -1);
    EXPECT_EQ(w.GetState(), FILE_FAILED);
}

TEST_F(SFileTest, FileSizeFromArchiveWhenCachingElseFromDisk) {
    Put("common/disk.bin", "12345");
    SFile onDisk;
    onDisk.SetName("\\common\\disk.bin");
    EXPECT_EQ(onDisk.GetFileSize(), 5);
    SFile cached;
    cached.SetName("\\common\\only_cached.bin");
    EXPECT_EQ(cached.GetFileSize(), -1);
    // Any archive entry counts only while the cache mode is on. A name the archive lacks still
    // falls back to the disk, as the 5 bytes of disk.bin show.
    io.SetCacheMode(1, 1 << 16, 0, 0);
    ASSERT_EQ(io.GetCacheArchive().Add("\\common\\only_cached.bin", "abcdefgh", 8), 0);
    EXPECT_EQ(cached.GetFileSize(), 8);
    EXPECT_EQ(onDisk.GetFileSize(), 5);
    io.SetCacheMode(0, 0, 0, 0);
    EXPECT_EQ(cached.GetFileSize(), -1);
}

TEST_F(SFileTest, WriteServesQueuedReadsFirstAndWritesFromTheDataPointer) {
    Put("save/old.txt", "before");
    SFile r;
    r.SetName("\\save\\old.txt");
    ASSERT_EQ(r.Read(), 0);
    char text[] = "written!";
    SFile w;
    w.SetName("\\save\\new.txt");
    w.SetBuffer(text, sizeof text - 1);
    w.SetSize(8);
    EXPECT_EQ(w.Write(), 0);
    // No Frame was called, so Write itself must have driven the pending read to its end.
    EXPECT_EQ(r.GetState(), FILE_DONE); // finished before the write
    EXPECT_EQ(Data(r), "before");
    EXPECT_EQ(Get("save/new.txt"), "written!");
    EXPECT_EQ(w.GetState(), FILE_IDLE); // success leaves the state

    // A request read before writes back the buffer its read allocated.
    r.SetName("\\save\\copy.txt");
    EXPECT_EQ(r.Write(), 0);
    EXPECT_EQ(Get("save/copy.txt"), "before");
}

TEST_F(SFileTest, WriteRefusesMoreBytesThanTheDataHolds) {
    char four[4] = {'a', 'b', 'c', 'd'};
    // The rows are a size without data, a size one above the capacity of 4, and a negative size.
    const struct {
        void* data;
        int32_t capacity;
        int32_t size;
    } table[] = {{nullptr, 0, 3}, {four, 4, 5}, {four, 4, -1}};
    for (const auto& row : table) {
        SFile w;
        w.SetName("\\w.bin");
        w.SetBuffer(row.data, row.capacity);
        w.SetSize(row.size);
        EXPECT_EQ(w.Write(), -4) << row.size;
        EXPECT_EQ(w.GetState(), FILE_FAILED);
    }
    EXPECT_TRUE(Logged("file write error"));
    EXPECT_EQ(Get("w.bin"), "");
    // No folder to create the file in: the open fails.
    SFile w;
    w.SetName("\\no_such_dir\\w.bin");
    w.SetBuffer(four, 4);
    w.SetSize(4);
    // The size fits the buffer this time, so the code is -1 for the open and not -4 for the write.
    EXPECT_EQ(w.Write(), -1);
    EXPECT_EQ(w.GetState(), FILE_FAILED);
}

TEST_F(SFileTest, DestroyedWhileReadingLeavesTheQueue) {
    Put("a.bin", "first");
    Put("b.bin", "second");
    auto a = std::make_unique<SFile>();
    a->SetName("\\a.bin");
    SFile b;
    b.SetName("\\b.bin");
    ASSERT_EQ(a->Read(), 0);
    ASSERT_EQ(b.Read(), 0);
    Frame();
    ASSERT_EQ(a->GetState(), FILE_READING);
    // The manager holds a plain pointer to the request, so the destructor has to take it out of
    // the queue even with its read outstanding.
    a.reset();
    EXPECT_EQ(io.GetRequestCount(), 1);
    EXPECT_EQ(io.GetFrontRequest(), &b);
    Frame(2);
    EXPECT_EQ(b.GetState(), FILE_DONE);
    EXPECT_EQ(Data(b), "second");
}

TEST_F(SFileTest, FreeingTheBufferOfAReadingRequestCancelsIt) {
    Put("r.bin", std::string(1000, 'r'));
    SFile f;
    f.SetName("\\r.bin");
    ASSERT_EQ(f.Read(), 0);
    Frame();
    ASSERT_EQ(f.GetState(), FILE_READING);
    // The outstanding read targets this buffer, so the request must leave the queue before the
    // memory goes.
    f.FreeBuffer();
    EXPECT_EQ(f.GetState(), FILE_IDLE);
    EXPECT_EQ(f.GetData(), nullptr);
    EXPECT_EQ(io.GetRequestCount(), 0);
    // Further frames prove that no late completion turns the idle request into a done one.
    Frame(2);
    EXPECT_EQ(f.GetState(), FILE_IDLE);
}

TEST_F(SFileTest, CancelAndRereadAfterFreeBuffer) {
    Put("x.txt", "xx");
    Put("y.txt", "yyyy");
    SFile f;
    f.SetName("\\x.txt");
    ASSERT_EQ(f.Read(), 0);
    f.Cancel();
    EXPECT_EQ(f.GetState(), FILE_IDLE);
    EXPECT_EQ(io.GetRequestCount(), 0);
    ASSERT_EQ(f.Read(), 0);
    EXPECT_TRUE(f.WaitAll());
    EXPECT_EQ(Data(f), "xx");
    // Dropping the 2-byte buffer lets the next read allocate one for 4 bytes; a kept buffer does
    // not grow.
    f.FreeBuffer();
    EXPECT_EQ(f.GetData(), nullptr);
    f.SetName("\\y.txt");
    ASSERT_EQ(f.Read(), 0);
    f.WaitAll();
    EXPECT_EQ(Data(f), "yyyy");
}

// Paths use backslashes and match names on disk whatever their case.
TEST_F(SFileTest, StdioWrappersTakeDataPaths) {
    Put("Common/Mixed.BIN", "0123456789");
    FILE* fp = FileOpen("Data\\root\\common\\mixed.bin", false);
    ASSERT_NE(fp, nullptr);
    char buf[4] = {};
    EXPECT_EQ(FileSeek(fp, 6), 6);
    EXPECT_EQ(FileRead(fp, buf, 4), 4);
    EXPECT_EQ(std::memcmp(buf, "6789", 4), 0);
    // Seeking to 6 and reading 4 reached the end of the 10 bytes, so the next read returns 0, not
    // an error.
    EXPECT_EQ(FileRead(fp, buf, 4), 0);
    EXPECT_EQ(FileClose(fp), 0);
    EXPECT_EQ(FileSize("Data\\Root\\COMMON\\mixed.bin"), 10);
    EXPECT_EQ(FileSize("Data\\Root\\missing.bin"), -1);
    EXPECT_EQ(FileOpen("Data\\Root\\missing.bin", false), nullptr);

    FILE* out = FileOpen("Data\\ROOT\\common\\new.bin", true);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(FileWrite(out, "abc", 3), 3);
    EXPECT_EQ(FileClose(out), 0);
    EXPECT_EQ(Get("Common/new.bin"), "abc");
}

} // namespace
