/*
 * Ties each interface named by the abstract factory to the concrete class that implements it. An
 * operation is a single make_unique call whose result converts to a unique_ptr to the interface.
 * Simple products get just their settings, while composites also get *this, through which they can
 * come back to these operations for their parts. No state is kept between calls, and an exception
 * from a constructor reaches the caller in place of a null pointer.
 */
#include "dsp/base/Factory.h"

#include "dsp/base/DspConstants.h"
#include "dsp/base/TaskThreadPool.h"
#include "dsp/convolution/FFTConvolutionProcessor.h"
#include "dsp/convolution/OverlapAndAddProcessor.h"
#include "dsp/convolution/SmoothConvolutionProcessor.h"
#include "dsp/delay/DelayLineProcessor.h"
#include "dsp/filters/BiquadFilterProcessor.h"
#include "dsp/filters/DiffuseFieldEqualizer.h"
#include "dsp/filters/FilterBankProcessor.h"
#include "dsp/filters/HannWindowProcessor.h"
#include "dsp/filters/LinkwitzRileyFilterProcessor.h"
#include "dsp/filters/LowPassProcessor.h"
#include "dsp/filters/NearFieldFilterProcessor.h"
#include "dsp/generators/AdditiveProcessor.h"
#include "dsp/generators/HoldProcessor.h"
#include "dsp/generators/PhasorProcessor.h"
#include "dsp/generators/WaveInterpolatorProcessor.h"
#include "dsp/generators/XFaderProcessor.h"
#include "dsp/generators/ZeroXProcessor.h"
#include "dsp/hrtf/HrtfDatabase.h"
#include "dsp/hrtf/InterpolationProcessor.h"
#include "dsp/hrtf/SphericalTriangulation.h"
#include "dsp/hrtf/TriangleInterpolationProcessor.h"
#include "dsp/reverb/RT60.h"
#include "dsp/reverb/ReverbTailIRGenerator.h"
#include "dsp/reverb/ReverbTailOnsetEstimator.h"
#include "dsp/reverb/ReverbTailProcessor.h"
#include "dsp/reverb/ReverbTailStartLevelEstimator.h"
#include "dsp/reverb/VelvetNoiseProcessor.h"
#include "dsp/spatial/BinauralVirtualSourceProcessor.h"
#include "dsp/spatial/SparseEarlyReflectionProcessor.h"
#include "dsp/spatial/VirtualSourceProcessor.h"

namespace tk::dsp {

std::unique_ptr<IFFTConvolutionProcessor>
Factory::createFFTConvolutionProcessor(std::size_t blockSize) const {
    // blockSize is passed on as given; range checks are left to the constructor, and the same goes
    // for the sizes and rates below.
    return std::make_unique<FFTConvolutionProcessor>(blockSize);
}

std::unique_ptr<IReverbTailIRGenerator>
Factory::createReverbTailIRGenerator(std::size_t channels, float sampleRate,
                                     const IHrtfDatabase& database) const {
    // *this is const here, so the generator can use the factory just through its const operations.
    // The database goes in by reference and stays owned by the caller.
    return std::make_unique<ReverbTailIRGenerator>(channels, sampleRate, database, *this);
}

std::unique_ptr<IReverbTailOnsetEstimator> Factory::createReverbTailOnsetEstimator() const {
    return std::make_unique<ReverbTailOnsetEstimator>();
}

std::unique_ptr<IReverbTailStartLevelEstimator>
Factory::createReverbTailStartLevelEstimator() const {
    return std::make_unique<ReverbTailStartLevelEstimator>();
}

std::unique_ptr<IReverbTailProcessor> Factory::createReverbTailProcessor(std::size_t channels,
                                                                         std::size_t blockSize,
                                                                         float sampleRate) const {
    // channels and blockSize are both std::size_t, so swapping them would still compile.
    return std::make_unique<ReverbTailProcessor>(channels, blockSize, sampleRate, *this);
}

std::unique_ptr<IDiffuseFieldEqualizer>
Factory::createDiffuseFieldEqualizer(const IHrtfDatabase& database, std::size_t taps) const {
    // The taps count is the caller's choice and is not compared here with anything the database
    // holds.
    return std::make_unique<DiffuseFieldEqualizer>(database, taps, *this);
}

std::unique_ptr<IProcessor> Factory::createHannWindowProcessor() const {
    // Handed out as a plain IProcessor, so callers reach process() and nothing specific to the
    // window.
    return std::make_unique<HannWindowProcessor>();
}

std::unique_ptr<IHrtfDatabase> Factory::createHrtfDatabase(HrtfPhase phase) const {
    // The rate is pinned to kSampleRate because the embedded responses are made for 48000 Hz; a
    // caller running at another rate cannot ask for a matching database here.
    return std::make_unique<HrtfDatabase>(kSampleRate, phase, *this);
}

std::unique_ptr<ISparseEarlyReflectionProcessor>
Factory::createSparseReflectionProcessor(const IHrtfDatabase& database) const {
    // Neither a rate nor a block size can be chosen through this operation.
    return std::make_unique<SparseEarlyReflectionProcessor>(database, *this);
}

std::unique_ptr<IVirtualSourceProcessor>
Factory::createVirtualSourceProcessor(std::size_t blockSize) const {
    // Takes a block size and no database; the binaural source below takes a database and no block
    // size.
    return std::make_unique<VirtualSourceProcessor>(blockSize, *this);
}

std::unique_ptr<IBinauralVirtualSourceProcessor>
Factory::createBinauralVirtualSourceProcessor(const IHrtfDatabase& database) const {
    return std::make_unique<BinauralVirtualSourceProcessor>(database, *this);
}

std::unique_ptr<IVelvetNoiseProcessor> Factory::createVelvetNoiseProcessor(float sampleRate) const {
    return std::make_unique<VelvetNoiseProcessor>(sampleRate);
}

std::unique_ptr<IRT60> Factory::createRT60(float sampleRate) const {
    return std::make_unique<RT60>(sampleRate);
}

std::unique_ptr<IBiquadFilterProcessor>
Factory::createBiquadFilterProcessor(BiquadType type, float sampleRate,
                                     std::size_t blockSize) const {
    // float and std::size_t convert into each other implicitly, so exchanging sampleRate and
    // blockSize would compile and build a filter for the wrong rate. Keep the order in step with
    // the constructor.
    return std::make_unique<BiquadFilterProcessor>(type, sampleRate, blockSize);
}

std::unique_ptr<IDelayLineProcessor>
Factory::createDelayLineProcessor(float sampleRate,
                                  std::chrono::duration<double> maxDelaySeconds) const {
    // duration<double> keeps fractions, so a caller's 2500 microseconds arrive as 0.0025 s and are
    // not cut to whole ticks.
    return std::make_unique<DelayLineProcessor>(sampleRate, maxDelaySeconds);
}

std::unique_ptr<ILowPassProcessor> Factory::createLowPassProcessor(float sampleRate,
                                                                   std::size_t blockSize) const {
    return std::make_unique<LowPassProcessor>(sampleRate, blockSize);
}

std::unique_ptr<INearFieldFilterProcessor>
Factory::createNearFieldFilterProcessor(float sampleRate, std::size_t blockSize) const {
    // The constructor of a composite must not ask the factory for its own kind, directly or
    // through a part, since that would recurse without end.
    return std::make_unique<NearFieldFilterProcessor>(sampleRate, blockSize, *this);
}

std::unique_ptr<ILinkwitzRileyFilterProcessor>
Factory::createLinkwitzRileyFilterProcessor(float sampleRate) const {
    return std::make_unique<LinkwitzRileyFilterProcessor>(sampleRate, *this);
}

std::unique_ptr<IFilterBankProcessor>
Factory::createFilterBankProcessor(std::size_t bands, float sampleRate,
                                   std::size_t blockSize) const {
    // The float rate sits between two std::size_t values: 4 bands at 48000 Hz in blocks of 256 go
    // in as (4, 48000.0f, 256, *this).
    return std::make_unique<FilterBankProcessor>(bands, sampleRate, blockSize, *this);
}

std::unique_ptr<IInterpolationProcessor>
Factory::createInterpolationProcessor(std::size_t blockSize) const {
    return std::make_unique<InterpolationProcessor>(blockSize);
}

std::unique_ptr<ITriangleInterpolationProcessor>
Factory::createTriangleInterpolationProcessor(std::size_t blockSize) const {
    return std::make_unique<TriangleInterpolationProcessor>(blockSize);
}

std::unique_ptr<ISphericalTriangulation>
Factory::createSphericalTriangulation(const std::vector<std::array<float, 3>>& points) const {
    // The points travel by const reference, so this call makes no copy and the caller's vector
    // stays usable.
    return std::make_unique<SphericalTriangulation>(points);
}

std::unique_ptr<ITaskThreadPool> Factory::createTaskThreadPool() const {
    // The constructor starts its threads at once, so each call adds a full set, 7 of them where 8
    // hardware threads are reported. It throws std::system_error when a thread cannot be started,
    // and destroying the pool joins them; create one and keep it.
    return std::make_unique<TaskThreadPool>(TaskThreadPool::defaultWorkerCount());
}

std::unique_ptr<ISmoothConvolutionProcessor>
Factory::createSmoothConvolutionProcessor(std::size_t blockSize) const {
    // A blockSize below 2 ends in a DspException, as the mix weight i / (T - 1) has no value at T
    // = 1.
    return std::make_unique<SmoothConvolutionProcessor>(blockSize);
}

std::unique_ptr<IOverlapAndAddProcessor>
Factory::createOverlapAndAddProcessor(std::size_t hop, std::size_t frameSize) const {
    // Position alone tells the two sizes apart: a hop of 128 with frames of 512 is (128, 512).
    return std::make_unique<OverlapAndAddProcessor>(hop, frameSize);
}

std::unique_ptr<IPhasorProcessor> Factory::createPhasorProcessor(std::size_t blockSize) const {
    return std::make_unique<PhasorProcessor>(blockSize);
}

std::unique_ptr<IHoldProcessor> Factory::createHoldProcessor(std::size_t blockSize) const {
    return std::make_unique<HoldProcessor>(blockSize);
}

std::unique_ptr<IZeroXProcessor> Factory::createZeroXProcessor(std::size_t blockSize,
                                                               std::size_t timeOut) const {
    // The constructor takes timeOut first, the reverse of this operation. Both are std::size_t, so
    // forwarding them in the order received would compile and exchange them:
    // createZeroXProcessor(256, 4800) has to build ZeroXProcessor(4800, 256).
    return std::make_unique<ZeroXProcessor>(timeOut, blockSize);
}

std::unique_ptr<IAdditiveProcessor> Factory::createAdditiveProcessor(std::size_t blockSize) const {
    return std::make_unique<AdditiveProcessor>(blockSize);
}

std::unique_ptr<IWaveInterpolatorProcessor>
Factory::createWaveInterpolatorProcessor(std::size_t blockSize) const {
    return std::make_unique<WaveInterpolatorProcessor>(blockSize);
}

std::unique_ptr<IXFaderProcessor> Factory::createXFaderProcessor(float mix,
                                                                 std::size_t blockSize) const {
    // mix is forwarded as given, with no clamping at this point.
    return std::make_unique<XFaderProcessor>(mix, blockSize);
}

} // namespace tk::dsp
