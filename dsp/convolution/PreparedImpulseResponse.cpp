/*
 * Defines the special members here, where the convolver's full type is included, because the
 * unique_ptr must be able to delete it.
 */
#include "dsp/convolution/PreparedImpulseResponse.h"

#include "dsp/convolution/NonUniformConvolver.h"

namespace tk::dsp {

PreparedImpulseResponse::PreparedImpulseResponse() = default;
PreparedImpulseResponse::~PreparedImpulseResponse() = default;
PreparedImpulseResponse::PreparedImpulseResponse(PreparedImpulseResponse&&) noexcept = default;
PreparedImpulseResponse&
PreparedImpulseResponse::operator=(PreparedImpulseResponse&&) noexcept = default;

} // namespace tk::dsp
