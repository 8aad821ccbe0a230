// The movie player on FFmpeg: libavformat finds the container by the file's content and reads
// its packets, libavcodec decodes them, libswscale scales the pictures into the client area and
// libswresample turns the sound into the mixer's 16-bit stereo.
#include "platform/movie.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <memory>
#include <vector>

#include "platform/audio/audio_output.h"
#include "platform/clock.h"
#include "platform/ffmpeg_handles.h"
#include "platform/window.h"
#include "platform/window_backend.h"

namespace nv7::platform {
namespace {

using detail::AudioOutput;
using detail::CodecPtr;
using detail::FramePtr;
using detail::InputFormatPtr;
using detail::PacketPtr;
using detail::ResamplerPtr;
using detail::ScalerPtr;

// Packets one pump reads at most.
constexpr int kPacketsPerPump = 64;
// Sound is fed this far ahead of the clock, so the device never runs dry between two pumps.
constexpr std::int64_t kSoundLeadMs = 250;
// Pictures decoded ahead of their time, by count and by pixels.
constexpr std::size_t kMaxQueuedPictures = 32;
// Checked before a packet is read, so the last picture may pass it: at 1920 by 1080, eight
// pictures hold 16588800 pixels, still under 16777216, and a ninth is let in.
constexpr std::int64_t kMaxQueuedPixels = std::int64_t{1} << 24;
// QueuePicture drops a picture with either side longer than this.
constexpr int kMaxPictureSide = 4096;
// Packets of the movie's streams in a row that decode to nothing before it is given up.
constexpr int kPacketsWithoutOutputLimit = 600;
// A picture due later than this after the one before is taken as a broken timestamp.
constexpr std::int64_t kMaxPictureGapMs = 1000;
// Used when the container gives no usable frame rate; 40 ms is 25 pictures a second.
constexpr std::int64_t kDefaultPictureMs = 40;
// Real time that opening, and each pump's reading, may take.
constexpr auto kOpenTimeLimit = std::chrono::seconds(5);
// Interrupt enforces both limits while libavformat waits for data; decoding itself is not cut
// short by them.
constexpr auto kPumpTimeLimit = std::chrono::seconds(1);
// Pixels of room after the client area's last row.
constexpr std::size_t kScalerSlack = 64;
// Timestamps are held within this many milliseconds, far from overflow.
constexpr std::int64_t kTimestampLimitMs = std::int64_t{1} << 50;

// One stream the movie decodes.
struct Decoder {
    // -1 equals no packet's stream index, so a decoder that was not opened is given nothing.
    int index = -1;
    CodecPtr codec;
    AVRational timeBase{1, 1000};
    bool drained = false;  // the decoder gave out its last frame

    bool IsOpen() const { return codec != nullptr; }
};

// The frame is a reference of its own to the decoded buffers, so it outlives the decoder's reuse
// of frame_.
struct Picture {
    FramePtr frame;
    std::int64_t due = 0;  // milliseconds from the start
};

// One open movie; closing it destroys it.
class Movie {
public:
    Movie() = default;
    ~Movie();
    Movie(const Movie&) = delete;
    Movie& operator=(const Movie&) = delete;

    // Must succeed before the other methods are used; OpenMovie throws the object away otherwise.
    bool Open(const std::filesystem::path& path, MovieRect rect);
    bool Run();
    void SetRect(MovieRect rect);
    bool NextEvent(int& event);
    void Report(int event);
    void Advance();
    bool DecodeOnePicture();
    MovieProgress Progress() const;

private:
    static int Interrupt(void* self);
    bool OpenDecoder(AVMediaType type, Decoder& decoder);
    // The subtraction is taken modulo 2^32, so a tick counter that wraps does no harm: from
    // 0xFFFFFFF0 to 0x00000010 gives 32 ms.
    std::int64_t Now() const { return static_cast<std::uint32_t>(TickCount() - start_); }
    bool Wants(std::int64_t now) const;
    void ReadPacket();
    void Send(Decoder& decoder, const AVPacket* packet);
    void Receive(Decoder& decoder);
    void EndOfData();
    void QueuePicture(AVFrame& frame);
    std::int64_t DueOf(const AVFrame& frame);
    void QueueSound(AVFrame& frame);
    bool PrepareResampler(const AVFrame& frame);
    void FeedSound();
    void ShowDuePicture(std::int64_t now);
    bool Scale(const AVFrame& frame);
    bool Finished(std::int64_t now) const;
    std::int64_t SoundQueuedMs() const {
        // Counts the sound given to the mixer since the start, not what is left to play, so it
        // compares directly with Now(). Sound still in pendingSound_ is not included.
        return static_cast<std::int64_t>(soundFrames_ * 1000 / detail::kMixerRate);
    }

    // Its interrupt callback holds this object's address, which is one reason a Movie must stay
    // where it was created.
    InputFormatPtr format_;
    PacketPtr packet_;
    FramePtr frame_;
    Decoder video_;
    Decoder audio_;
    ScalerPtr scaler_;
    ResamplerPtr resampler_;
    // The input format, rate and channel count the present resampler was built for;
    // PrepareResampler rebuilds it when a frame differs.
    int resampleFormat_ = -1;
    int resampleRate_ = 0;
    int resampleChannels_ = 0;
    // Interleaved left and right samples at the mixer's rate, gathered by decoding until FeedSound
    // hands them over.
    std::vector<std::int16_t> pendingSound_;
    std::uint64_t soundFrames_ = 0;
    std::uint32_t voice_ = 0;
    // Set together with the Acquire in Run, so that the destructor releases the output only if
    // this movie took it.
    bool audioAcquired_ = false;
    bool streamEnded_ = false;
    std::deque<Picture> pictures_;
    // Must equal the sum of width * height over pictures_: every push adds and every pop
    // subtracts, or Wants would stop reading too early or too late.
    std::int64_t queuedPixels_ = 0;
    std::int64_t pictureMs_ = kDefaultPictureMs;
    bool haveFirst_ = false;
    // The first picture's timestamp. Subtracting it makes that picture due at 0 whatever stamp the
    // file starts with.
    std::int64_t baseMs_ = 0;
    std::int64_t lastDue_ = 0;
    MovieRect rect_;
    // The whole client area in RGB565, kClientWidth pixels a row; the movie's rectangle is drawn
    // inside it.
    std::vector<std::uint16_t> client_;
    // Set anew before each stretch of reading (Open, Advance, DecodeOnePicture); a stale value
    // would make Interrupt abort the next read at once.
    std::chrono::steady_clock::time_point deadline_{};
    std::uint32_t start_ = 0;
    bool running_ = false;
    bool dataEnded_ = false;
    bool ended_ = false;
    int packetsWithoutOutput_ = 0;
    int picturesShown_ = 0;
    std::deque<int> events_;
};

struct ServiceState {
    bool started = false;
    bool failNextStart = false;
    std::unique_ptr<Movie> movie;  // the open movie
};

ServiceState& Service() {
    static ServiceState state;
    return state;
}

// A plain function, so that the same pointer can be added and removed as a pump task. It looks the
// movie up at each call and does nothing when there is none.
void AdvanceMovieTask() {
    if (Service().movie) Service().movie->Advance();
}

// A rectangle at x = -10 with width 100 becomes x = 0 with width 90. Pictures are scaled to the
// clipped size, not cropped to it.
MovieRect ClipToClient(MovieRect r) {
    const int x0 = std::clamp(r.x, 0, kClientWidth);
    const int y0 = std::clamp(r.y, 0, kClientHeight);
    // The lower bound x0 keeps the width from going negative; a rectangle wholly outside comes out
    // empty.
    const int x1 = std::clamp(r.x + std::max(r.width, 0), x0, kClientWidth);
    const int y1 = std::clamp(r.y + std::max(r.height, 0), y0, kClientHeight);
    return {x0, y0, x1 - x0, y1 - y0};
}

// A stamp of 90000 in units of 1/90000 second gives 1000 ms. The clamp keeps later sums and
// differences of damaged stamps within 64 bits.
std::int64_t ToMilliseconds(std::int64_t ts, AVRational timeBase) {
    const std::int64_t ms = av_rescale_q(ts, timeBase, AVRational{1, 1000});
    return std::clamp(ms, -kTimestampLimitMs, kTimestampLimitMs);
}

// --- Opening ----------------------------------------------------------------------------------

int Movie::Interrupt(void* self) {
    // libavformat calls this during blocking work; a nonzero answer makes the operation fail,
    // which the caller sees as an ordinary read error.
    return std::chrono::steady_clock::now() > static_cast<Movie*>(self)->deadline_ ? 1 : 0;
}

// The decoder is filled in only after every step has succeeded, so a failure leaves it closed with
// index -1 and Open can go on with the other stream.
bool Movie::OpenDecoder(AVMediaType type, Decoder& decoder) {
    const AVCodec* codec = nullptr;
    const int index = av_find_best_stream(format_.get(), type, -1, -1, &codec, 0);
    if (index < 0 || codec == nullptr) return false;
    AVStream* stream = format_->streams[index];
    CodecPtr context(avcodec_alloc_context3(codec));
    if (!context || avcodec_parameters_to_context(context.get(), stream->codecpar) < 0)
        return false;
    // Decoding stays on the program's thread, frame by frame as the pump asks.
    context->thread_count = 1;
    if (avcodec_open2(context.get(), codec, nullptr) < 0) return false;
    decoder.index = index;
    decoder.codec = std::move(context);
    decoder.timeBase = stream->time_base;
    return true;
}

bool Movie::Open(const std::filesystem::path& path, MovieRect rect) {
    AVFormatContext* raw = avformat_alloc_context();
    if (raw == nullptr) return false;
    // The callback and the deadline are both in place before the file is opened, so probing its
    // format is limited in time too.
    raw->interrupt_callback = {&Movie::Interrupt, this};
    deadline_ = std::chrono::steady_clock::now() + kOpenTimeLimit;
    // On failure avformat_open_input frees the context itself.
    if (avformat_open_input(&raw, path.c_str(), nullptr, nullptr) < 0) return false;
    // From here format_ owns the context, and the later failure returns need no cleanup of their
    // own.
    format_.reset(raw);
    packet_.reset(av_packet_alloc());
    frame_.reset(av_frame_alloc());
    if (!packet_ || !frame_ || avformat_find_stream_info(format_.get(), nullptr) < 0) return false;
    const bool picture = OpenDecoder(AVMEDIA_TYPE_VIDEO, video_);
    const bool sound = OpenDecoder(AVMEDIA_TYPE_AUDIO, audio_);
    // Either stream is enough: a movie may be silent or have sound only.
    if (!picture && !sound) return false;
    for (unsigned i = 0; i < format_->nb_streams; ++i) {
        const int n = static_cast<int>(i);
        // The demuxer may then skip the packets of streams nobody decodes.
        if (n != video_.index && n != audio_.index) format_->streams[i]->discard = AVDISCARD_ALL;
    }
    if (picture) {
        // 25/1 gives 1000 * 1 / 25 = 40 ms and 30000/1001 gives 33. The clamp keeps an absurd rate
        // from producing a zero or endless picture time.
        const AVRational rate =
            av_guess_frame_rate(format_.get(), format_->streams[video_.index], nullptr);
        if (rate.num > 0 && rate.den > 0)
            pictureMs_ = std::clamp<std::int64_t>(av_rescale(1000, rate.den, rate.num), 10, 1000);
    }
    rect_ = ClipToClient(rect);
    // The scaler's vector code may store a little past the end of a row: the last row has room.
    client_.assign(static_cast<std::size_t>(kClientWidth) * kClientHeight + kScalerSlack, 0);
    return true;
}

Movie::~Movie() {
    // The task goes first, so no pump can advance a movie being taken apart; removing it is also
    // done for a movie that was never run.
    detail::RemovePumpTask(AdvanceMovieTask);
    if (audioAcquired_) {
        // The voice is removed while the output is still held, since the mixer is reached through
        // it.
        AudioOutput::Get().Mixer()->RemoveVoice(voice_);
        AudioOutput::Get().Release();
    }
}

// --- Playing ----------------------------------------------------------------------------------

bool Movie::Run() {
    // A second call is refused, so the voice and the pump task are created once for each movie.
    if (running_) return false;
    running_ = true;
    // The zero of the movie's clock: the due times of pictures and the amount of queued sound are
    // both measured from here.
    start_ = TickCount();
    if (audio_.IsOpen()) {
        AudioOutput::Get().Acquire();
        audioAcquired_ = true;
        voice_ = AudioOutput::Get().Mixer()->AddStreamVoice(MixerLine::WaveOut);
    }
    // Shows the buffer before the pump delivers a picture: black, unless DecodeOnePicture has
    // already drawn into it.
    if (video_.IsOpen() && rect_.width > 0 && rect_.height > 0)
        PresentFrame(client_.data(), kClientWidth, kClientHeight, kClientWidth * 2);
    detail::AddPumpTask(AdvanceMovieTask);
    return true;
}

// Clearing the buffer keeps pixels of the old rectangle from staying around the new one. Nothing
// is presented here; the change shows with the next due picture.
void Movie::SetRect(MovieRect rect) {
    rect_ = ClipToClient(rect);
    std::fill(client_.begin(), client_.end(), std::uint16_t{0});
}

// Events come out in the order they were reported; with none waiting, the caller's variable is
// left untouched.
bool Movie::NextEvent(int& event) {
    if (events_.empty()) return false;
    event = events_.front();
    events_.pop_front();
    return true;
}

void Movie::Report(int event) {
    // Stops Advance for good, so the player itself reports one end: completion or abort, not both.
    ended_ = true;
    // Queued before the notice is posted, so whoever reacts to the notice finds the event.
    events_.push_back(event);
    detail::PostMovieNotice();
}

// One step of playback for each pump: read and decode what is needed, hand over the sound, show
// the due picture, then test for the end. The end test comes last because it depends on the sound
// total and the picture queue that the steps before it change.
void Movie::Advance() {
    if (!running_ || ended_) return;
    // Taken once, so that reading, showing and the end test all judge the same moment.
    const std::int64_t now = Now();
    deadline_ = std::chrono::steady_clock::now() + kPumpTimeLimit;
    for (int budget = kPacketsPerPump; budget > 0 && !dataEnded_ && Wants(now); --budget) {
        ReadPacket();
        // Reached at the 601st packet in a row without a frame; Receive sets the count back to
        // zero at each frame.
        if (packetsWithoutOutput_ > kPacketsWithoutOutputLimit) {
            Report(kMovieErrorAbort);
            return;
        }
    }
    FeedSound();
    ShowDuePicture(now);
    if (Finished(now)) Report(kMovieComplete);
}

bool Movie::Wants(std::int64_t now) const {
    // A full picture queue holds back sound as well, because the packets of both streams come from
    // one reader in file order.
    if (pictures_.size() >= kMaxQueuedPictures || queuedPixels_ >= kMaxQueuedPixels) return false;
    // Keeps one picture beyond the clock: at 100 ms a last picture due at 80 asks for more, one
    // due at 120 does not.
    const bool picture =
        video_.IsOpen() && !video_.drained && (pictures_.empty() || pictures_.back().due <= now);
    // At 1000 ms, sound is wanted until 1250 ms of it has gone to the mixer.
    const bool sound = audio_.IsOpen() && !audio_.drained && SoundQueuedMs() < now + kSoundLeadMs;
    return picture || sound;
}

// Takes one packet from the file and runs it through its decoder; the frames end up in pictures_
// or pendingSound_. A read stopped by the deadline counts as the end of the data like any other
// failure.
void Movie::ReadPacket() {
    if (av_read_frame(format_.get(), packet_.get()) < 0) {
        // The end of the file, or data that cannot be read on: what came so far is played.
        EndOfData();
        return;
    }
    Decoder* decoder = packet_->stream_index == video_.index   ? &video_
                       : packet_->stream_index == audio_.index ? &audio_
                                                               : nullptr;
    if (decoder != nullptr && decoder->IsOpen()) {
        // Counted before decoding, so a packet that yields a frame ends at zero.
        ++packetsWithoutOutput_;
        Send(*decoder, packet_.get());
    }
    // packet_ is reused for each read, so its data is let go here, also for a packet of a stream
    // nobody decodes.
    av_packet_unref(packet_.get());
}

// A null packet tells the decoder that no more input comes and makes it release the frames it
// still holds. Receiving after each packet keeps its output from filling up and blocking the next
// send.
void Movie::Send(Decoder& decoder, const AVPacket* packet) {
    // A damaged packet is refused and skipped; the stream goes on with the next.
    avcodec_send_packet(decoder.codec.get(), packet);
    Receive(decoder);
}

void Movie::Receive(Decoder& decoder) {
    // A decoder gives a few frames a packet at most; the bound keeps a broken one from looping.
    for (int i = 0; i < 64; ++i) {
        const int r = avcodec_receive_frame(decoder.codec.get(), frame_.get());
        // The decoder needs another packet before it can give more: the normal way out of the
        // loop.
        if (r == AVERROR(EAGAIN)) return;
        if (r < 0) {
            if (r == AVERROR_EOF) decoder.drained = true;
            return;
        }
        // Counts as output even if QueuePicture or QueueSound then refuses the frame.
        packetsWithoutOutput_ = 0;
        if (&decoder == &video_)
            QueuePicture(*frame_);
        else
            QueueSound(*frame_);
        // The queues have taken their own reference or converted the samples by now, so frame_ is
        // free for reuse.
        av_frame_unref(frame_.get());
    }
}

// Empties the decoders and then the resampler, in that order, because the last audio frames still
// pass through the resampler. dataEnded_ stops further reading; Advance still plays what is
// queued.
void Movie::EndOfData() {
    dataEnded_ = true;
    for (Decoder* decoder : {&video_, &audio_}) {
        if (!decoder->IsOpen()) continue;
        Send(*decoder, nullptr);
        // Whatever the decoder says now, nothing more comes out of it.
        decoder->drained = true;
    }
    if (resampler_) {
        // The resampler's last samples.
        std::vector<std::int16_t> rest(4096 * 2);
        auto* out = reinterpret_cast<std::uint8_t*>(rest.data());
        const int n = swr_convert(resampler_.get(), &out, 4096, nullptr, 0);
        // n counts samples per channel, so 2 * n values are copied.
        if (n > 0) pendingSound_.insert(pendingSound_.end(), rest.begin(), rest.begin() + 2 * n);
    }
}

// --- Pictures ---------------------------------------------------------------------------------

std::int64_t Movie::DueOf(const AVFrame& frame) {
    // Due times start at 0 and never go back. With pictures of 40 ms, the stamps 5000, 5040 and
    // 9000 give 0, 40 and 80: the third would be due at 4000, more than a second after 40, so it
    // gets one picture's time.
    const bool stamped = frame.best_effort_timestamp != AV_NOPTS_VALUE;
    const std::int64_t ms =
        stamped ? ToMilliseconds(frame.best_effort_timestamp, video_.timeBase) : 0;
    std::int64_t due = 0;
    if (!haveFirst_) {
        haveFirst_ = true;
        baseMs_ = ms;
    } else if (!stamped) {
        due = lastDue_ + pictureMs_;
    } else {
        due = ms - baseMs_;
        // Never back in time, and a leap ahead is a broken stamp: one picture's time instead.
        if (due < lastDue_) {
            due = lastDue_;
        } else if (due > lastDue_ + kMaxPictureGapMs) {
            due = lastDue_ + pictureMs_;
        }
    }
    // The next picture is measured against this, and Finished uses it to hold the last picture for
    // its full time.
    lastDue_ = due;
    return due;
}

void Movie::QueuePicture(AVFrame& frame) {
    // Refused before DueOf is called, so a bad picture does not move the movie's timing.
    if (frame.width <= 0 || frame.height <= 0 || frame.width > kMaxPictureSide ||
        frame.height > kMaxPictureSide)
        return;
    FramePtr copy(av_frame_alloc());
    // Takes a reference to the decoded buffers instead of copying the pixels.
    if (!copy || av_frame_ref(copy.get(), &frame) < 0) return;
    const std::int64_t due = DueOf(frame);
    queuedPixels_ += std::int64_t{frame.width} * frame.height;
    pictures_.push_back({std::move(copy), due});
}

// Draws the frame into the rectangle's part of client_. False, with nothing to present, when the
// rectangle is empty or the scaler fails.
bool Movie::Scale(const AVFrame& frame) {
    if (rect_.width <= 0 || rect_.height <= 0) return false;
    // sws_getCachedContext takes the old context over: it returns the same one if the sizes and
    // format still fit, or frees it and makes another. Hence release() before and reset() after;
    // keeping the old pointer would free it twice.
    scaler_.reset(sws_getCachedContext(
        scaler_.release(), frame.width, frame.height, static_cast<AVPixelFormat>(frame.format),
        rect_.width, rect_.height, AV_PIX_FMT_RGB565, SWS_BILINEAR, nullptr, nullptr, nullptr));
    if (!scaler_) return false;
    // RGB565 has a single plane, so one pointer is set, to the rectangle's top-left pixel. A
    // rectangle at (10, 2) starts 2 * kClientWidth + 10 pixels in.
    std::uint8_t* target[4] = {
        reinterpret_cast<std::uint8_t*>(client_.data() +
                                        static_cast<std::size_t>(rect_.y) * kClientWidth + rect_.x),
        nullptr, nullptr, nullptr};
    // The stride is a full client row in bytes, two for each pixel, so each scaled row lands under
    // the one before it.
    const int stride[4] = {kClientWidth * 2, 0, 0, 0};
    return sws_scale(scaler_.get(), frame.data, frame.linesize, 0, frame.height, target, stride) >
           0;
}

void Movie::ShowDuePicture(std::int64_t now) {
    FramePtr due;
    // At 100 ms, with pictures due at 40, 80 and 120, the one at 40 is dropped, 80 is shown and
    // 120 stays queued.
    while (!pictures_.empty() && pictures_.front().due <= now) {
        const AVFrame& f = *pictures_.front().frame;
        // The size is read and subtracted before the frame leaves the queue, which keeps
        // queuedPixels_ in step with it.
        queuedPixels_ -= std::int64_t{f.width} * f.height;
        due = std::move(pictures_.front().frame);
        pictures_.pop_front();
    }
    // Pictures overtaken by the clock are dropped; only the latest due one is scaled.
    if (!due || !Scale(*due)) return;
    PresentFrame(client_.data(), kClientWidth, kClientHeight, kClientWidth * 2);
    ++picturesShown_;
}

// Takes the next picture without regard to the clock and draws it into client_ without presenting
// it. Works before Run too.
bool Movie::DecodeOnePicture() {
    if (!video_.IsOpen()) return false;
    deadline_ = std::chrono::steady_clock::now() + kPumpTimeLimit;
    while (pictures_.empty() && !dataEnded_)
        ReadPacket();
    if (pictures_.empty()) return false;
    const AVFrame& f = *pictures_.front().frame;
    queuedPixels_ -= std::int64_t{f.width} * f.height;
    // Scaled before the pop, since f refers to the frame the queue still owns.
    const bool scaled = Scale(f);
    pictures_.pop_front();
    // Sound decoded on the way to the picture is thrown away, so it is not played later.
    pendingSound_.clear();
    return scaled;
}

// --- Sound ------------------------------------------------------------------------------------

bool Movie::PrepareResampler(const AVFrame& frame) {
    const int channels = frame.ch_layout.nb_channels;
    // Keeping the resampler while the input stays the same preserves the samples it holds between
    // frames.
    if (resampler_ && frame.format == resampleFormat_ && frame.sample_rate == resampleRate_ &&
        channels == resampleChannels_)
        return true;
    resampler_.reset();
    if (channels <= 0 || frame.sample_rate <= 0) return false;
    AVChannelLayout in{};
    // Such a layout tells only the number of channels, so the usual arrangement for that number is
    // assumed: two become stereo.
    if (frame.ch_layout.order == AV_CHANNEL_ORDER_UNSPEC) {
        av_channel_layout_default(&in, channels);
    } else if (av_channel_layout_copy(&in, &frame.ch_layout) < 0) {
        return false;
    }
    AVChannelLayout out = AV_CHANNEL_LAYOUT_STEREO;
    SwrContext* raw = nullptr;
    const int r = swr_alloc_set_opts2(&raw, &out, AV_SAMPLE_FMT_S16, detail::kMixerRate, &in,
                                      static_cast<AVSampleFormat>(frame.format), frame.sample_rate,
                                      0, nullptr);
    // The copied layout may own memory and is released whether or not the resampler was made.
    av_channel_layout_uninit(&in);
    resampler_.reset(raw);
    // On failure no resampler is left, so this frame is skipped and the next one tries again.
    if (r < 0 || swr_init(resampler_.get()) < 0) {
        resampler_.reset();
        return false;
    }
    resampleFormat_ = frame.format;
    resampleRate_ = frame.sample_rate;
    resampleChannels_ = channels;
    return true;
}

void Movie::QueueSound(AVFrame& frame) {
    if (frame.nb_samples <= 0 || !PrepareResampler(frame)) return;
    // An upper bound that includes samples the resampler still holds from earlier frames.
    const int room = swr_get_out_samples(resampler_.get(), frame.nb_samples);
    // Limits what one frame can make the buffer grow by: 1048576 samples per channel.
    if (room <= 0 || room > (1 << 20)) return;
    const std::size_t at = pendingSound_.size();
    // Grown to the upper bound, then cut to what was written: from 200 values with room for 1000
    // it becomes 2200, and 960 converted samples leave 2120. A failed conversion leaves the 200.
    pendingSound_.resize(at + 2 * static_cast<std::size_t>(room));
    auto* out = reinterpret_cast<std::uint8_t*>(pendingSound_.data() + at);
    const int n =
        swr_convert(resampler_.get(), &out, room,
                    const_cast<const std::uint8_t**>(frame.extended_data), frame.nb_samples);
    pendingSound_.resize(at + 2 * static_cast<std::size_t>(std::max(n, 0)));
}

void Movie::FeedSound() {
    // Without a voice (no sound stream, or Run not called yet) there is nowhere to send samples.
    if (!audioAcquired_) return;
    auto mixer = AudioOutput::Get().Mixer();
    if (!pendingSound_.empty()) {
        auto chunk = std::make_shared<WaveData>();
        chunk->rate = detail::kMixerRate;
        chunk->channels = 2;
        chunk->samples = std::move(pendingSound_);
        // A moved-from vector has no guaranteed content; clearing it makes the next chunk start
        // empty.
        pendingSound_.clear();
        // Counted before the chunk is handed over, as the pointer is given away on the next line.
        soundFrames_ += chunk->Frames();
        mixer->QueueStream(voice_, std::move(chunk));
    }
    // Sent once, and after the last chunk, because the final samples were queued just above.
    if (dataEnded_ && !streamEnded_) {
        streamEnded_ = true;
        mixer->EndStream(voice_);
    }
}

bool Movie::Finished(std::int64_t now) const {
    if (!dataEnded_ || !pictures_.empty()) return false;
    // The last picture keeps its time on the screen: due at 4960 with 40 ms a picture, the movie
    // lasts until 5000.
    if (haveFirst_ && now < lastDue_ + pictureMs_) return false;
    // Sound that outlasts the pictures holds the end back: with 5200 ms queued, completion waits
    // for 5200.
    return !audio_.IsOpen() || now >= SoundQueuedMs();
}

MovieProgress Movie::Progress() const {
    MovieProgress p;
    p.open = true;
    p.running = running_;
    p.ended = ended_;
    p.hasPicture = video_.IsOpen();
    p.hasSound = audio_.IsOpen();
    p.picturesShown = picturesShown_;
    p.soundFramesQueued = soundFrames_;
    p.soundVoice = voice_;
    return p;
}

}  // namespace

bool MovieServiceStart() {
    ServiceState& s = Service();
    // The scripted failure is used up by one start, so the next attempt takes the normal path.
    if (s.failNextStart) {
        s.failNextStart = false;
        return false;
    }
    // The program was built against these libraries; others of another major version would not
    // keep their structures where it expects them.
    s.started = avformat_version() >> 16 == LIBAVFORMAT_VERSION_MAJOR &&
                avcodec_version() >> 16 == LIBAVCODEC_VERSION_MAJOR &&
                avutil_version() >> 16 == LIBAVUTIL_VERSION_MAJOR &&
                swscale_version() >> 16 == LIBSWSCALE_VERSION_MAJOR &&
                swresample_version() >> 16 == LIBSWRESAMPLE_VERSION_MAJOR;
    // Damaged movies are handled as such; FFmpeg's own complaints would only fill the terminal.
    if (s.started) av_log_set_level(AV_LOG_FATAL);
    return s.started;
}

// The movie is closed first, so none stays open while the service counts as stopped.
void MovieServiceStop() {
    CloseMovie();
    Service().started = false;
}

bool MovieServiceStarted() {
    return Service().started;
}

// The movie open before is closed even if the new one then fails to open. The new one becomes the
// service's movie only after Open succeeds, so the other calls do not meet a half-opened movie.
bool OpenMovie(const std::filesystem::path& path, MovieRect rect) {
    CloseMovie();
    if (!Service().started) return false;
    auto movie = std::make_unique<Movie>();
    if (!movie->Open(path, rect)) return false;
    Service().movie = std::move(movie);
    return true;
}

bool RunMovie() {
    return Service().movie && Service().movie->Run();
}

void SetMovieRect(MovieRect rect) {
    if (Service().movie) Service().movie->SetRect(rect);
}

bool NextMovieEvent(int& event) {
    return Service().movie && Service().movie->NextEvent(event);
}

// The destructor does the rest: it leaves the pump and gives back the audio output. Events not yet
// fetched are lost with the movie.
void CloseMovie() {
    Service().movie.reset();
}

bool MovieIsOpen() {
    return Service().movie != nullptr;
}

MovieProgress CurrentMovieProgress() {
    return Service().movie ? Service().movie->Progress() : MovieProgress{};
}

bool DecodeNextMoviePicture() {
    return Service().movie && Service().movie->DecodeOnePicture();
}

void ScriptMovieServiceFailure() {
    Service().failNextStart = true;
}

// Goes through Report like a real end, so the movie also stops advancing and the notice is posted.
void ScriptMovieEvent(int event) {
    if (Service().movie) Service().movie->Report(event);
}

}  // namespace nv7::platform
