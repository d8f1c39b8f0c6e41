// The shared library holds no code of its own: the whole archive of the
// filter's code is linked in, and the version script keeps the entry points
// as its only exports.
