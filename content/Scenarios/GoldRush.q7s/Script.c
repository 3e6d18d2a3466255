/* Gold Rush: the crews dig for the gold under the hills. Every home base flies its owner's flag. */

@shared FlagOverBase.c
