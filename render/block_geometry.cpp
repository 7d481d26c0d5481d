// The geometry of the block styles; filled in below.
