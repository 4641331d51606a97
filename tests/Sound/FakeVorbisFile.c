/* A stand-in for the Ogg Vorbis file library whose every stream is a corrupt one: it opens
   any file, reports two channels at 44100 Hz and 200000 samples, seeks and tells, but every
   read reports a gap in the data. Loaded by the music tests by path. */
#include <stddef.h>
#include <stdint.h>

typedef struct {
    size_t (*read_func)(void*, size_t, size_t, void*);
    int (*seek_func)(void*, int64_t, int);
    int (*close_func)(void*);
    long (*tell_func)(void*);
} fake_callbacks;

typedef struct {
    int version;
    int channels;
    long rate;
    long bitrate_upper;
    long bitrate_nominal;
    long bitrate_lower;
    long bitrate_window;
    void* codec_setup;
} fake_info;

/* Kept at the start of the caller's decoder state, which is far larger. */
typedef struct {
    void* datasource;
    int (*close_func)(void*);
    int64_t position;
} fake_file;

static fake_info g_info = {0, 2, 44100, 0, 0, 0, 0, 0};

int ov_open_callbacks(void* datasource, void* vf, const char* initial, long ibytes,
                      fake_callbacks callbacks) {
    (void)initial;
    (void)ibytes;
    fake_file* f = (fake_file*)vf;
    f->datasource = datasource;
    f->close_func = callbacks.close_func;
    f->position = 0;
    return 0;
}

void* ov_info(void* vf, int link) {
    (void)vf;
    (void)link;
    return &g_info;
}

long ov_read(void* vf, char* buffer, int length, int bigendianp, int word, int sgned,
             int* bitstream) {
    (void)vf;
    (void)buffer;
    (void)length;
    (void)bigendianp;
    (void)word;
    (void)sgned;
    (void)bitstream;
    return -3; /* a hole, for ever */
}

int ov_clear(void* vf) {
    fake_file* f = (fake_file*)vf;
    if (f->datasource && f->close_func) f->close_func(f->datasource);
    f->datasource = 0;
    return 0;
}

int64_t ov_pcm_total(void* vf, int link) {
    (void)vf;
    (void)link;
    return 200000;
}

int ov_pcm_seek(void* vf, int64_t pos) {
    ((fake_file*)vf)->position = pos;
    return 0;
}

int64_t ov_pcm_tell(void* vf) {
    return ((fake_file*)vf)->position;
}

int ov_time_seek(void* vf, double pos) {
    (void)vf;
    (void)pos;
    return 0;
}

double ov_time_tell(void* vf) {
    (void)vf;
    return 0.0;
}
