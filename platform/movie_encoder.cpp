// The movie encoder on FFmpeg: libswscale turns the caller's pictures into YUV 4:2:0, libavcodec
// encodes them (MPEG-1 video) and the sound (MPEG audio layer II), libavformat interleaves both
// into an MPEG program stream.
#include "platform/movie_encoder.h"

#include <algorithm>
#include <array>
#include <memory>
#include <system_error>

#include "platform/ffmpeg_handles.h"

namespace nv7::platform {
namespace {

using detail::CodecPtr;
using detail::FramePtr;
using detail::PacketPtr;
using detail::ScalerPtr;

// avformat_free_context does not close the file, so the deleter closes it first. `pb` is still
// null when Write gave up before avio_open. unique_ptr does not call the deleter for a null
// pointer, so `p` can be used unchecked.
struct OutputFree {
    void operator()(AVFormatContext* p) const {
        if (p->pb != nullptr) avio_closep(&p->pb);
        avformat_free_context(p);
    }
};
using OutputPtr = std::unique_ptr<AVFormatContext, OutputFree>;

// The picture rates MPEG-1 video knows in whole numbers.
constexpr std::array<int, 5> kPictureRates = {24, 25, 30, 50, 60};
constexpr std::array<int, 3> kSoundRates = {32000, 44100, 48000};

// `codec` is owned here, while `stream` belongs to the output context and goes with it. Both stay
// null for a track the movie does not have.
struct Track {
    CodecPtr codec;
    AVStream* stream = nullptr;
};

// Keeps only a reference to the caller's movie, which must outlive the encoder. Write does the
// whole job, and the destructor closes the file.
class Encoder {
public:
    explicit Encoder(const MovieEncoding& movie) : movie_(movie) {}
    bool Write(const std::filesystem::path& path, std::string& error);

private:
    // On false, `error` may still be empty; EncodeMovie then fills in a general message.
    bool AddTrack(Track& track, AVCodecID id, std::string& error);
    bool Send(Track& track, const AVFrame* frame);
    bool EncodePicture(int n);
    bool EncodeSound(int n);

    const MovieEncoding& movie_;
    OutputPtr output_;
    Track video_;
    Track audio_;
    PacketPtr packet_{av_packet_alloc()};
    FramePtr picture_{av_frame_alloc()};
    FramePtr sound_{av_frame_alloc()};
    ScalerPtr scaler_;
    std::vector<std::uint8_t> rgb_;
};

// Needs `output_` in place and has to run before the file header is written, because the header
// describes the streams added here. The encoder's parameters are copied to the stream only after
// it is opened, when its settings are final.
bool Encoder::AddTrack(Track& track, AVCodecID id, std::string& error) {
    const AVCodec* codec = avcodec_find_encoder(id);
    if (codec == nullptr) {
        error = std::string("no encoder for ") + avcodec_get_name(id);
        return false;
    }
    track.codec.reset(avcodec_alloc_context3(codec));
    if (!track.codec) return false;
    AVCodecContext& c = *track.codec;
    if (id == AV_CODEC_ID_MPEG1VIDEO) {
        c.width = movie_.width;
        c.height = movie_.height;
        // One tick is one picture, so a picture's number serves as its timestamp: at 25 per
        // second, picture 50 is due at 2 s.
        c.time_base = {1, movie_.framesPerSecond};
        c.framerate = {movie_.framesPerSecond, 1};
        c.pix_fmt = AV_PIX_FMT_YUV420P;
        c.gop_size = 12;
        c.max_b_frames = 0;
        c.bit_rate = 1500000;
        // The program stream writer sizes its buffers by the decoder's buffer (224 KiB).
        c.rc_max_rate = 2000000;
        c.rc_buffer_size = 224 * 1024 * 8;
    } else {
        c.sample_fmt = AV_SAMPLE_FMT_S16;
        c.sample_rate = movie_.soundRate;
        c.time_base = {1, movie_.soundRate};
        c.bit_rate = 192000;
        const AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
        if (av_channel_layout_copy(&c.ch_layout, &stereo) < 0) return false;
    }
    // Has to be set before avcodec_open2, since the encoder decides on opening where its headers
    // go.
    if (output_->oformat->flags & AVFMT_GLOBALHEADER) c.flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (avcodec_open2(&c, codec, nullptr) < 0) {
        error = std::string("cannot open the encoder ") + codec->name;
        return false;
    }
    track.stream = avformat_new_stream(output_.get(), nullptr);
    if (track.stream == nullptr || avcodec_parameters_from_context(track.stream->codecpar, &c) < 0)
        return false;
    // Only a wish: avformat_write_header may choose another time base, which is why Send rescales
    // every packet.
    track.stream->time_base = c.time_base;
    return true;
}

// Hands over one frame, then takes out every packet that is ready, so the encoder has room for the
// next frame. EAGAIN means it wants more input. A null `frame` flushes it, and the loop then runs
// until AVERROR_EOF.
bool Encoder::Send(Track& track, const AVFrame* frame) {
    if (avcodec_send_frame(track.codec.get(), frame) < 0) return false;
    for (;;) {
        const int r = avcodec_receive_packet(track.codec.get(), packet_.get());
        if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return true;
        if (r < 0) return false;
        // From encoder ticks to stream ticks: with a stream time base of 1/90000, picture 50 at 25
        // per second goes from 50 to 180000.
        av_packet_rescale_ts(packet_.get(), track.codec->time_base, track.stream->time_base);
        packet_->stream_index = track.stream->index;
        // The muxer takes the packet's data over and leaves it empty.
        if (av_interleaved_write_frame(output_.get(), packet_.get()) < 0) return false;
    }
}

bool Encoder::EncodePicture(int n) {
    // Each picture starts out black, so nothing of the previous one shows where the callback draws
    // nothing.
    rgb_.assign(static_cast<std::size_t>(movie_.width) * movie_.height * 3, 0);
    movie_.drawPicture(n, rgb_);
    // Restores the full size should the callback have changed it: the scaler reads height rows of
    // width * 3 bytes, whatever the vector holds.
    rgb_.resize(static_cast<std::size_t>(movie_.width) * movie_.height * 3);
    // The encoder may still hold a reference to the last picture's buffer; in that case this gives
    // the frame a buffer of its own.
    if (av_frame_make_writable(picture_.get()) < 0) return false;
    const std::uint8_t* source[4] = {rgb_.data(), nullptr, nullptr, nullptr};
    const int sourceStride[4] = {movie_.width * 3, 0, 0, 0};
    sws_scale(scaler_.get(), source, sourceStride, 0, movie_.height, picture_->data,
              picture_->linesize);
    picture_->pts = n;
    return Send(video_, picture_.get());
}

// `movie_.sound` holds left and right values in turn, so block `n` starts at value n * frames * 2:
// with 1152 samples a block, block 2 starts at 4608. Values past the end are written as silence,
// which fills up the last block.
bool Encoder::EncodeSound(int n) {
    if (av_frame_make_writable(sound_.get()) < 0) return false;
    const std::size_t frames = static_cast<std::size_t>(sound_->nb_samples);
    const std::size_t first = static_cast<std::size_t>(n) * frames * 2;
    auto* out = reinterpret_cast<std::int16_t*>(sound_->data[0]);
    for (std::size_t i = 0; i < frames * 2; ++i)
        out[i] = first + i < movie_.sound.size() ? movie_.sound[first + i] : 0;
    sound_->pts = static_cast<std::int64_t>(n) * sound_->nb_samples;
    return Send(audio_, sound_.get());
}

bool Encoder::Write(const std::filesystem::path& path, std::string& error) {
    const int pictureCount = std::max(movie_.frameCount, 0);
    // Width and height must be even because 4:2:0 halves the colour planes both ways. Size and
    // picture rate are checked even for a movie of sound alone, but the sound rate only when there
    // is sound.
    if (movie_.width <= 0 || movie_.height <= 0 || movie_.width % 2 != 0 ||
        movie_.height % 2 != 0 || movie_.width > 4095 || movie_.height > 4095 ||
        std::find(kPictureRates.begin(), kPictureRates.end(), movie_.framesPerSecond) ==
            kPictureRates.end() ||
        (pictureCount > 0 && !movie_.drawPicture) || (pictureCount == 0 && movie_.sound.empty()) ||
        (!movie_.sound.empty() && std::find(kSoundRates.begin(), kSoundRates.end(),
                                            movie_.soundRate) == kSoundRates.end())) {
        error = "the movie is empty, or its size, picture rate or sound rate cannot be encoded";
        return false;
    }
    if (!packet_ || !picture_ || !sound_) {
        error = "out of memory";
        return false;
    }
    AVFormatContext* raw = nullptr;
    if (avformat_alloc_output_context2(&raw, nullptr, "mpeg", nullptr) < 0 || raw == nullptr) {
        error = "no MPEG program stream writer";
        return false;
    }
    output_.reset(raw);
    if (pictureCount > 0 && !AddTrack(video_, AV_CODEC_ID_MPEG1VIDEO, error)) return false;
    const bool hasSound = !movie_.sound.empty();
    if (hasSound && !AddTrack(audio_, AV_CODEC_ID_MP2, error)) return false;
    if (pictureCount > 0) {
        picture_->format = AV_PIX_FMT_YUV420P;
        picture_->width = movie_.width;
        picture_->height = movie_.height;
        scaler_.reset(sws_getContext(movie_.width, movie_.height, AV_PIX_FMT_RGB24, movie_.width,
                                     movie_.height, AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr,
                                     nullptr, nullptr));
        if (!scaler_ || av_frame_get_buffer(picture_.get(), 0) < 0) return false;
    }
    int soundFrames = 0;
    if (hasSound) {
        sound_->format = AV_SAMPLE_FMT_S16;
        sound_->sample_rate = movie_.soundRate;
        // The encoder sets its frame size when it is opened, so AddTrack must have run before
        // this.
        sound_->nb_samples = audio_.codec->frame_size;
        if (av_channel_layout_copy(&sound_->ch_layout, &audio_.codec->ch_layout) < 0 ||
            sound_->nb_samples <= 0 || av_frame_get_buffer(sound_.get(), 0) < 0) {
            error = "cannot make the sound's frames";
            return false;
        }
        const std::size_t perFrame = static_cast<std::size_t>(sound_->nb_samples) * 2;
        // Rounds up so that the tail is kept: 5000 values at 2304 a block give 7303 / 2304 = 3
        // blocks, the last one padded.
        soundFrames = static_cast<int>((movie_.sound.size() + perFrame - 1) / perFrame);
    }
    // The file is created only now, so a failure further up leaves none behind.
    if (avio_open(&output_->pb, path.c_str(), AVIO_FLAG_WRITE) < 0) {
        error = "cannot create " + path.string();
        return false;
    }
    if (int r = avformat_write_header(output_.get(), nullptr); r < 0) {
        char text[AV_ERROR_MAX_STRING_SIZE] = {};
        av_strerror(r, text, sizeof text);
        error = "cannot write the header of " + path.string() + ": " + text;
        return false;
    }
    // Pictures and sound in the order of their times, so the file interleaves them evenly.
    for (int p = 0, a = 0; p < pictureCount || a < soundFrames;) {
        // Compares p / framesPerSecond with a * nb_samples / soundRate, multiplied out in 64 bits
        // to avoid rounding and overflow. At 25 pictures, 44100 Hz and 1152 samples, picture 1
        // (44100) waits for sound blocks 0 and 1 and goes before block 2 (57600). Once one track
        // runs out, the other goes on alone.
        const bool picture =
            p < pictureCount &&
            (a >= soundFrames || std::int64_t{p} * movie_.soundRate <=
                                     std::int64_t{a} * sound_->nb_samples * movie_.framesPerSecond);
        if (picture ? !EncodePicture(p++) : !EncodeSound(a++)) {
            error = "encoding failed";
            return false;
        }
    }
    // Both encoders are flushed before the trailer, as packets they still hold could not be
    // written after it.
    if ((pictureCount > 0 && !Send(video_, nullptr)) || (hasSound && !Send(audio_, nullptr)) ||
        av_write_trailer(output_.get()) < 0) {
        error = "cannot finish " + path.string();
        return false;
    }
    return true;
}

}  // namespace

bool EncodeMovie(const std::filesystem::path& path, const MovieEncoding& movie,
                 std::string& error) {
    // Whatever goes wrong is told in `error`; FFmpeg's own remarks would only fill the terminal.
    av_log_set_level(AV_LOG_FATAL);
    // Written beside the target and renamed over it only when complete.
    std::filesystem::path temporary = path;
    // Appended to the whole name, so "a.mpg" becomes "a.mpg.part" in the same directory, where a
    // rename need not copy.
    temporary += ".part";
    bool written = false;
    {
        // The inner scope destroys the encoder, and so closes the file, before it is renamed or
        // removed.
        Encoder encoder(movie);
        written = encoder.Write(temporary, error);
    }
    std::error_code ec;
    if (written) std::filesystem::rename(temporary, path, ec);
    if (!written || ec) {
        // The message is built before the remove below, which overwrites `ec`.
        if (written) error = "cannot rename " + temporary.string() + ": " + ec.message();
        if (error.empty()) error = "cannot write " + path.string();
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace nv7::platform
