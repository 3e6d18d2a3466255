/* Falls and splits into components through the shared tree script. */
@shared Tree.c
