/*
 * Drives the I/O manager's request queue frame by frame and checks what the owner of each request
 * sees. Only the front request is worked on: it is served from the cache archive when caching is
 * on and the name is found there, otherwise from disk. Two named containers are unpacked before
 * their data is handed over. A failed request leaves the queue with its code in GetLastError, and
 * the next one starts in a later frame. The tests share the fixture's manager, so cache mode,
 * async mode and archive contents carry over from step to step within a test.
 */
#include "Vrek/Io/SIOMan.h"

#include "Vrek/Io/PackFile.h"
#include "Vrek/Kernel/SKernel.h"
#include "tests/Vrek/Io/IoTestFixture.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using iotest::Data;
using iotest::IoFixture;

namespace {

using SIOManTest = IoFixture;

std::string Bytes(const std::vector<uint8_t>& v) {
    return std::string(v.begin(), v.end());
}

// A request with its name set and its read asked for.
std::unique_ptr<SFile> Request(const char* name) {
    // The queue knows a request by its address, so the object sits on the heap and stays put while
    // the pointer is returned.
    auto f = std::make_unique<SFile>();
    f->SetName(name);
    // A function that returns a value cannot use ASSERT_EQ, so a refused read is only recorded and
    // the caller goes on.
    EXPECT_EQ(f->Read(), 0);
    return f;
}

TEST_F(SIOManTest, InitTakesTheFrontOfTheIoLayerWithItsDefaults) {
    EXPECT_STREQ(io.GetName(), "VREK I/O Manager");
    EXPECT_EQ(io.GetParent(), host.Kernel());
    EXPECT_EQ(io.GetLayer(), uint32_t(KERNEL_LAYER_IO));
    EXPECT_EQ(host.Kernel()->GetLayerList(KERNEL_LAYER_IO)->GetHead(), &io);
    EXPECT_EQ(io.GetAsync(), 1u);
    EXPECT_EQ(io.GetLastError(), 0);
    EXPECT_EQ(io.GetCacheMode(), 0);
    EXPECT_EQ(GetIOMan(), &io);
    EXPECT_TRUE(Logged("VREK I/O Manager initialize... "));
    // With nothing queued, even the wait that does not block reports true.
    EXPECT_TRUE(io.Wait(false));
    Frame(); // an empty queue: nothing happens
    EXPECT_EQ(io.GetFrontRequest(), nullptr);
    host.Shutdown();
    EXPECT_TRUE(Logged("VREK I/O Manager ...disposed\n"));
}

TEST_F(SIOManTest, OverlappedRequestsAreServedOneAfterTheOtherOverFrames) {
    Put("common/a.txt", "aaa");
    Put("common/b.txt", "bbbbb");
    auto a = Request("\\common\\a.txt");
    auto b = Request("\\common\\b.txt");
    const int32_t expected[][2] = {
        {FILE_READING, FILE_QUEUED}, // a started, its read outstanding
        {FILE_DONE, FILE_QUEUED},    // a completed; b not started in the same frame
        {FILE_DONE, FILE_READING},
        {FILE_DONE, FILE_DONE},
    };
    // Starting and completing take a frame each, and a completion does not start the next request,
    // so two requests need four frames.
    for (const auto& states : expected) {
        Frame();
        EXPECT_EQ(a->GetState(), states[0]);
        EXPECT_EQ(b->GetState(), states[1]);
    }
    EXPECT_EQ(Data(*a), "aaa");
    EXPECT_EQ(Data(*b), "bbbbb");
    EXPECT_EQ(a->GetSize(), 3);
}

// With async off, the start and the completion fall into the same frame, so one Frame gives
// FILE_DONE where the overlapped mode needs two.
TEST_F(SIOManTest, SynchronousModeIsDoneAfterOneStep) {
    Put("s.txt", "sync");
    io.SetAsync(0);
    auto f = Request("\\s.txt");
    Frame();
    EXPECT_EQ(f->GetState(), FILE_DONE);
    EXPECT_EQ(Data(*f), "sync");
}

TEST_F(SIOManTest, FailedRequestsLeaveTheQueueWithTheirCode) {
    Put("empty.bin", "");
    Put("big.bin", "0123456789");
    Put("small.bin", "abc");
    Put("good.bin", "good");
    char tiny[4];
    SFile missing, empty, tooBig, grown;
    missing.SetName("\\missing.bin");
    empty.SetName("\\empty.bin");
    tooBig.SetName("\\big.bin");
    tooBig.SetBuffer(tiny, sizeof tiny); // a destination smaller than the file
    // A buffer kept from an earlier read does not stretch to a larger file.
    grown.SetName("\\small.bin");
    // This first read gives the request a buffer of 3 bytes, which the 10 bytes of big.bin will
    // not fit.
    ASSERT_EQ(grown.Read(), 0);
    grown.WaitAll();
    ASSERT_EQ(Data(grown), "abc");
    grown.SetName("\\big.bin");

    const struct {
        SFile* file;
        int32_t code;
        const char* text;
    } table[] = {
        {&missing, -1, "file open error"},
        {&empty, -1, "file open error"},
        {&tooBig, -2, "file stream error"},
        {&grown, -2, "file stream error"},
    };
    // Each row queues a failing request with a good one behind it. The first frame fails the front
    // request, and the next two start and complete the good one, so the queue is empty again
    // before the following row.
    for (const auto& row : table) {
        // Two rows share each message, so an old log could satisfy the check for a later row.
        iotest::Log().clear();
        // Read only queues the request and returns 0 even for a missing file; the failure shows up
        // in the frame that tries to start it.
        ASSERT_EQ(row.file->Read(), 0);
        SFile after;
        after.SetName("\\good.bin");
        ASSERT_EQ(after.Read(), 0);
        Frame();
        EXPECT_EQ(row.file->GetState(), FILE_FAILED) << row.file->GetName();
        EXPECT_EQ(io.GetLastError(), row.code);
        // The trace itself names the file.
        EXPECT_TRUE(Logged(std::string(row.text) + " : Data\\Root" + row.file->GetName()));
        EXPECT_TRUE(Logged("file name : Data\\Root" + row.file->GetName()));
        // The queue goes on with the next request in the next frame.
        EXPECT_EQ(io.GetFrontRequest(), &after);
        Frame(2);
        EXPECT_EQ(after.GetState(), FILE_DONE);
        EXPECT_EQ(Data(after), "good");
    }
    EXPECT_EQ(std::string(tiny, 0), "");
}

TEST_F(SIOManTest, ReadCutShortFailsInsteadOfHangingTheQueue) {
    Put("cut.bin", std::string(64, 'c'));
    Put("next.bin", "next");
    auto cut = Request("\\cut.bin");
    auto next = Request("\\next.bin");
    Frame();
    ASSERT_EQ(cut->GetState(), FILE_READING);
    // The cut has to come between the starting frame and the completing one. The request was
    // started for 64 bytes, but only 10 are left when it is completed.
    std::filesystem::resize_file(dir.File("Data/Root/cut.bin"), 10);
    Frame();
    EXPECT_EQ(cut->GetState(), FILE_FAILED);
    EXPECT_EQ(io.GetLastError(), -2);
    Frame(2);
    EXPECT_EQ(next->GetState(), FILE_DONE);
}

TEST_F(SIOManTest, ServedFromTheArchiveWithoutTheDisk) {
    io.SetCacheMode(2, 1 << 16, 1, 0);
    std::string text(300, 'z');
    ASSERT_EQ(io.GetCacheArchive().Add("\\common\\cached.bin", text.data(), 300), 0);
    // The entry count is taken before the read to show that a hit is not added to the archive a
    // second time.
    size_t entries = io.GetCacheArchive().Entries().size();
    auto f = Request("\\common\\cached.bin");
    // An archive hit needs no outstanding read, so a single frame completes it even in async mode.
    // The file was never put on disk, so the data can only come from the archive.
    Frame();
    EXPECT_EQ(f->GetState(), FILE_DONE);
    EXPECT_EQ(Data(*f), text);
    EXPECT_EQ(io.GetCacheArchive().Entries().size(), entries);

    // Too large for the destination the owner gave: refused, nothing written.
    char small[16];
    SFile g;
    g.SetName("\\common\\cached.bin");
    g.SetBuffer(small, sizeof small);
    ASSERT_EQ(g.Read(), 0);
    Frame();
    EXPECT_EQ(g.GetState(), FILE_FAILED);
    EXPECT_EQ(io.GetLastError(), -2);
}

TEST_F(SIOManTest, DiskReadsAreAddedToTheArchiveWhileCaching) {
    Put("common/new.bin", "fresh data");
    io.SetCacheMode(2, 1 << 16, 1, 0);
    auto f = Request("\\common\\new.bin");
    // Completing the disk read is what adds the data, so the archive is asked only after the wait.
    f->WaitAll();
    EXPECT_EQ(f->GetState(), FILE_DONE);
    int32_t size = 0;
    ASSERT_EQ(io.GetCacheArchive().GetSize("\\common\\new.bin", &size), 0);
    EXPECT_EQ(size, 10);
    // Caching off: nothing more is added.
    io.SetCacheMode(0, 0, 0, 0);
    Put("common/other.bin", "other");
    auto g = Request("\\common\\other.bin");
    g->WaitAll();
    // The size pointer may be null when only the presence of a name matters.
    EXPECT_EQ(io.GetCacheArchive().GetSize("\\common\\other.bin", nullptr), -1);
}

TEST_F(SIOManTest, MountedArchiveServesItsFilesAndAFailedArchiveReadFails) {
    // Larger than a stream buffer, so reading it again goes to the disk.
    std::string big(20000, 0);
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = char((i * 2654435761u) >> 13);
    {
        // A separate archive object writes the file and is gone before the mount, so the manager
        // has nothing but the saved file to read from.
        SCacheArchive writer;
        ASSERT_EQ(writer.Init(1 << 16, 0), 0);
        writer.SetCompression(1, 0, 1.0f);
        ASSERT_EQ(writer.Add("\\stage\\one.bin", "first file", 10), 0);
        ASSERT_EQ(writer.Add("\\stage\\two.bin", big.data(), int32_t(big.size())), 0);
        // Writing a dummy file creates the folder, here with a capital C, while the commands below
        // spell it in lower case.
        ASSERT_TRUE(dir.WriteFile("Data/Root/Cache/keep", ""));
        ASSERT_EQ(writer.Save(dir.File("Data/Root/Cache/st1").c_str()), 0);
    }
    EXPECT_EQ(io.CacheExists("\\cache\\st1"), 0); // folder found whatever its case
    EXPECT_EQ(io.CacheExists("\\cache\\none"), -1);
    ASSERT_EQ(io.MountCache("\\cache\\st1"), 0);
    // Mounting comes first and the mode second; requests are looked up in the archive only once
    // the mode is on.
    io.SetCacheMode(2, 0, 0, 0);
    auto one = Request("\\stage\\one.bin");
    auto two = Request("\\stage\\two.bin");
    io.Wait(true);
    EXPECT_EQ(Data(*one), "first file");
    EXPECT_EQ(Data(*two), big);

    // The archive file loses its blobs: the read fails rather than handing over garbage.
    std::filesystem::resize_file(dir.File("Data/Root/Cache/st1.sca"), 28 + 2 * 140);
    auto again = Request("\\stage\\two.bin");
    // The mount is still in place, and the request fails in its first frame with -1.
    Frame();
    EXPECT_EQ(again->GetState(), FILE_FAILED);
    EXPECT_EQ(io.GetLastError(), -1);
}

TEST_F(SIOManTest, CacheCommandsTakeNamesUnderTheRoot) {
    ASSERT_TRUE(dir.WriteFile("Data/Root/cache/keep", ""));
    io.SetCacheMode(2, 1 << 16, 0, 0);
    ASSERT_EQ(io.GetCacheArchive().Add("\\x.bin", "xyz", 3), 0);
    EXPECT_EQ(io.CacheExists("\\cache\\saved"), -1);
    EXPECT_EQ(io.SaveCache("\\cache\\saved"), 0);
    EXPECT_EQ(io.CacheExists("\\cache\\saved"), 0);
    // The archive is emptied so that the entry found after LoadCache can only come from the saved
    // file.
    io.ClearCache();
    EXPECT_EQ(io.GetCacheArchive().GetSize("\\x.bin", nullptr), -1);
    EXPECT_EQ(io.LoadCache("\\cache\\saved"), 0);
    int32_t size = 0;
    EXPECT_EQ(io.GetCacheArchive().GetSize("\\x.bin", &size), 0);
    EXPECT_EQ(size, 3);
    EXPECT_EQ(io.LoadCache("\\cache\\absent"), -1);
}

// Runs whole, stored and damaged containers through a normal read. A good one hands over the
// unpacked text, and a damaged one fails with no data.
TEST_F(SIOManTest, EngineDataIsUnpackedFromItsContainer) {
    std::string text;
    for (int i = 0; i < 200; ++i)
        text += "param " + std::to_string(i % 7) + "\n";
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        int32_t state;
        std::string data;
    };
    std::vector<uint8_t> packed = PackFileBuild(text.data(), text.size(), 0x0401);
    // The 200 lines repeat only seven different texts, so they must deflate; otherwise the packed
    // and stored rows would test the same path.
    ASSERT_LT(packed.size(), text.size()); // stored deflated
    ASSERT_NE(packed[12], 0);
    std::vector<uint8_t> stored = PackFileBuild(text.data(), text.size(), 0x0401, true);
    std::vector<uint8_t> wrongTag = PackFileBuild(text.data(), text.size(), 0x0301);
    std::vector<uint8_t> badCrc = packed;
    badCrc[20] ^= 0x55;
    std::vector<uint8_t> truncated(packed.begin(), packed.end() - 5);
    // Ten bytes are too few to reach even byte 12, which was looked at above.
    std::vector<uint8_t> header(packed.begin(), packed.begin() + 10);
    Case cases[] = {
        {"\\common\\game.gpr", packed, FILE_DONE, text},
        {"\\common\\game_new.gpr", stored, FILE_DONE, text},
        {"\\common\\game.gpr", wrongTag, FILE_FAILED, ""},
        {"\\common\\game.gpr", badCrc, FILE_FAILED, ""},
        {"\\common\\game.gpr", truncated, FILE_FAILED, ""},
        {"\\common\\game.gpr", header, FILE_FAILED, ""},
        // Only the exact names are containers: another case is read as it stands.
        {"\\Common\\game.gpr", packed, FILE_DONE, Bytes(packed)},
    };
    for (const Case& c : cases) {
        iotest::Log().clear();
        // Skipping the leading backslash and turning the others round makes "common/game.gpr" out
        // of "\\common\\game.gpr", the form Put takes.
        std::string disk = c.name + 1;
        for (char& ch : disk)
            ch = ch == '\\' ? '/' : ch;
        Put(disk, Bytes(c.file));
        auto f = Request(c.name);
        f->WaitAll();
        EXPECT_EQ(f->GetState(), c.state) << c.name << " " << c.file.size();
        EXPECT_EQ(Data(*f), c.data);
        // Compares two truth values. A done request must report the size of its data, and since
        // the expected data of a failed row is empty, a failed request must report a size other
        // than 0.
        EXPECT_EQ(f->GetSize() == int32_t(c.data.size()), c.state == FILE_DONE);
        EXPECT_EQ(Logged("cricical error\n"), c.state == FILE_FAILED);
    }
}

TEST_F(SIOManTest, BlockingWaitFinishesEveryQueuedRequest) {
    Put("1.bin", "one");
    Put("3.bin", "three");
    auto one = Request("\\1.bin");
    auto two = Request("\\2.bin"); // missing
    auto three = Request("\\3.bin");
    // The wait that does not block only reports that requests remain; the blocking one runs the
    // queue until it is empty, past the missing file in the middle.
    EXPECT_FALSE(io.Wait(false));
    EXPECT_TRUE(io.Wait(true));
    EXPECT_EQ(io.GetRequestCount(), 0);
    EXPECT_EQ(one->GetState(), FILE_DONE);
    EXPECT_EQ(two->GetState(), FILE_FAILED);
    EXPECT_EQ(three->GetState(), FILE_DONE);
    EXPECT_EQ(Data(*three), "three");
    // The blocking wait must leave the manager in async mode.
    EXPECT_EQ(io.GetAsync(), 1u);
}

TEST_F(SIOManTest, RemovingTheReadingRequestMakesItIdleAndTheNextGoesOn) {
    Put("r.bin", "reading");
    Put("n.bin", "next");
    auto r = Request("\\r.bin");
    auto n = Request("\\n.bin");
    Frame();
    ASSERT_EQ(r->GetState(), FILE_READING);
    // Removal works on a request whose read is outstanding. It goes back to idle, and the next one
    // moves to the front still queued, to be started by the following frame.
    io.RemoveRequest(r.get());
    EXPECT_EQ(r->GetState(), FILE_IDLE);
    EXPECT_EQ(io.GetFrontRequest(), n.get());
    EXPECT_EQ(n->GetState(), FILE_QUEUED);
    Frame(2);
    EXPECT_EQ(n->GetState(), FILE_DONE);
    // A request in no queue keeps its state.
    io.RemoveRequest(n.get());
    EXPECT_EQ(n->GetState(), FILE_DONE);
    // Adding a queued request twice keeps one entry.
    auto q = Request("\\n.bin");
    // Read would refuse a queued request by itself, so AddRequest is called directly to reach the
    // queue's own check for duplicates.
    io.AddRequest(q.get());
    EXPECT_EQ(io.GetRequestCount(), 1);
}

} // namespace
