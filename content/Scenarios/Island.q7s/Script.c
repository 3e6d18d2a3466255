/* The Island: gold lies deep under a small island in the sea. Every home base flies its owner's flag. */

@shared FlagOverBase.c
