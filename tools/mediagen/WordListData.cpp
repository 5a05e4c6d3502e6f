// The words of the game and their clues: one word, one space, one clue per line.
#include "tools/mediagen/WordListData.h"

namespace mediagen {

// The literal starts on the first word and ends with a newline, and writeWordList skips any blank
// line, so no empty entry is written. Only the text before the first space is held to capitals A
// to Z and a length of 3 to 12, so clues may hold commas, hyphens and apostrophes. Each whole line
// must stay within 100 characters, and any line breaking these rules makes generation throw. Lines
// are written out in this order, each ending in CR LF.
const char* const kWordListText = R"(CAT Purrs on your lap and chases string
DOG Wags its tail when you come home
FOX Clever wild animal with a bushy tail
OWL Bird that stays awake all night
BEE Buzzing insect that makes honey
ANT Tiny insect that lives in a colony
HEN Farm bird that lays eggs
COW Farm animal that gives us milk
PIG Pink farm animal that loves mud
YAK Shaggy ox of the high mountains
EMU Big bird from Australia that cannot fly
BAT Flies at night and hangs upside down
ELK Large deer with wide antlers
OTTER Swims on its back and holds hands while sleeping
BEAVER Builds dams with its strong teeth
BADGER Striped digger of the woods
RABBIT Long ears and a fluffy white tail
HAMSTER Small pet that stuffs food in its cheeks
TURTLE Carries its house on its back
PENGUIN Bird in a tuxedo that loves the cold
GIRAFFE The tallest animal on land
ZEBRA Horse with black and white stripes
ELEPHANT Never forgets, and has a trunk
KANGAROO Hops about with a pouch for its baby
DOLPHIN Friendly sea mammal that clicks and whistles
WHALE The biggest animal in the ocean
OCTOPUS Eight arms and a very clever mind
SQUIRREL Hides nuts for the winter
HEDGEHOG Rolls into a prickly ball
TORTOISE Slow and steady wins the race
PARROT Colourful bird that can copy words
PEACOCK Bird with a grand fan of tail feathers
FLAMINGO Pink bird that stands on one leg
LOBSTER Red sea creature with big claws
SNAIL Slow creature that leaves a silvery trail
SPIDER Spins a web to catch its dinner
LADYBIRD Red beetle with black spots
BUTTERFLY Grew from a caterpillar into a winged beauty
DRAGONFLY Insect with four shiny wings over ponds
CAMEL Desert animal with a hump on its back
LLAMA Woolly animal of the Andes
PANDA Black and white bear that loves bamboo
KOALA Sleepy tree dweller that eats eucalyptus
MOOSE Huge deer of the northern forests
WALRUS Has long tusks and a big moustache
SEAL Barks on the rocks and swims with flippers
PUFFIN Seabird with a bright striped beak
SWAN Graceful white bird on the lake
GOOSE Honks loudly and flies in a V
DUCKLING A baby that quacks
KITTEN A young cat
PUPPY A young dog
FOAL A young horse
LAMB A young sheep
CALF A young cow
TADPOLE Becomes a frog one day
CHEETAH The fastest runner of all
GORILLA Gentle giant of the jungle
MONKEY Swings from branch to branch
LION The king of the jungle
TIGER Big cat with orange and black stripes
BEAR Loves honey and sleeps all winter
WOLF Howls at the moon with its pack
DEER Forest animal with antlers
MOUSE Small squeaker that likes cheese
FROG Green jumper that croaks
GOLDFISH Orange pet that swims in a bowl
APPLE Keeps the doctor away, they say
BANANA Yellow fruit you peel
ORANGE A fruit and a colour
GRAPE Grows in bunches on a vine
LEMON Sour yellow fruit
CHERRY Small red fruit with a stone
PEACH Soft fuzzy fruit
PEAR Fruit shaped like a bell
PLUM Purple fruit that dries into a prune
MELON Big round fruit, juicy inside
MANGO Sweet tropical fruit with a big stone
KIWI Brown fuzzy fruit, green inside
COCONUT Hairy nut full of sweet milk
PINEAPPLE Spiky crown and sweet yellow flesh
STRAWBERRY Red berry with seeds on the outside
BLUEBERRY Small round berry, blue and sweet
CARROT Orange root that rabbits love
POTATO Can be mashed, baked or fried
TOMATO Red and juicy, great in a salad
ONION Makes you cry when you cut it
PEPPER Can be sweet or very spicy
PUMPKIN Big orange squash for autumn
CABBAGE Leafy ball of a vegetable
BROCCOLI Looks like a tiny green tree
CUCUMBER Long green slices in a salad
LETTUCE Crunchy leaves for a sandwich
SPINACH Leafy green vegetable, full of iron
BREAD Baked from flour, water and yeast
BUTTER Yellow spread made from cream
CHEESE Made from milk, loved by mice
HONEY Sweet gold made by bees
JAM Fruit spread for your toast
SOUP A warm meal eaten with a spoon
PIZZA Round, cheesy and cut into slices
PASTA Italian food of many shapes
NOODLES Long strands slurped from a bowl
RICE Tiny grains that grow in wet fields
PANCAKE Flat and round, flipped in a pan
WAFFLE Breakfast with little squares
COOKIE Sweet treat baked on a tray
MUFFIN Small cake baked in a paper cup
CUPCAKE Tiny cake with icing on top
DOUGHNUT Sweet ring with a hole in the middle
CANDY Another word for sweets
POPCORN Kernels that pop for movie night
PRETZEL Twisted knot of salty bread
SANDWICH Filling between two slices
PICNIC A meal outdoors on a blanket
BREAKFAST The first meal of the day
DINNER The evening meal
DESSERT The sweet course at the end
LEMONADE A drink of lemons, water and sugar
COCOA Hot chocolate drink on a cold night
TEAPOT Pours a hot drink into cups
KETTLE Boils water and whistles
SPOON Used to eat soup
FORK Has prongs for picking up food
PLATE Your food sits on it
BOWL Round dish for cereal
OVEN Hot box for baking
FRIDGE Keeps food cold
TOASTER Pops up your bread warm and brown
CHAIR You sit on it
TABLE You eat your meals at it
SOFA Comfy seat for the whole family
PILLOW Soft rest for your head
BLANKET Keeps you warm in bed
LAMP Gives light when it is dark
CANDLE Wax stick with a little flame
WINDOW Glass you look through
DOOR Open it to come in
KEY Opens a lock
CLOCK Tells you the time
MIRROR Shows your reflection
CARPET Soft covering for the floor
STAIRS Climb them to go up
ROOF The top of a house
CHIMNEY Smoke leaves the house through it
GARDEN Where flowers and vegetables grow
FENCE Keeps the garden closed in
GATE Door in a fence
LADDER Has rungs for climbing
BUCKET Carries water
SHOVEL Used for digging
HAMMER Bangs in nails
WRENCH Tool for turning nuts and bolts
SCISSORS Two blades that cut paper
PENCIL Writes in grey and can be erased
CRAYON Colourful wax for drawing
ERASER Rubs out mistakes
RULER Measures straight lines
NOTEBOOK Paper pages for your notes
BACKPACK Carries your things on your back
TEACHER Helps children learn
SCHOOL Where lessons happen
LIBRARY Where you borrow books
BOOK Pages bound together to read
STORY A tale with a beginning and an end
POEM Words that often rhyme
ALPHABET All the letters from A to Z
LETTER A to Z, or a note in the post
NUMBER Used for counting
PUZZLE Pieces that fit together
RIDDLE A question with a clever answer
MAP Shows you the way
GLOBE A round map of the world
COMPASS Always points north
CASTLE Home of kings and queens
KNIGHT Wears armour and rides a horse
DRAGON Breathes fire in fairy tales
WIZARD Casts spells with a wand
PRINCESS Daughter of a king
CROWN Worn on a royal head
TREASURE Gold hidden in a chest
PIRATE Sails the seas looking for gold
ISLAND Land with water all around
VOLCANO Mountain that can erupt
MOUNTAIN Very tall hill
VALLEY Low land between hills
RIVER Flows to the sea
LAKE Large pool of fresh water
OCEAN Huge body of salt water
BEACH Sandy place by the sea
DESERT Dry land of sand and sun
FOREST Many trees growing together
JUNGLE Thick tropical forest
MEADOW Grassy field full of flowers
CAVE Dark hollow in a hill
WATERFALL Water tumbling over a cliff
RAINBOW Colourful arc after the rain
CLOUD Fluffy and white in the sky
THUNDER Loud rumble in a storm
LIGHTNING Flash of light in a storm
SNOWMAN Built from snow with a carrot nose
SNOWFLAKE No two are alike
ICICLE Frozen spike hanging from a roof
PUDDLE Fun to jump in after rain
BREEZE A gentle wind
SUNSHINE Warm light on a clear day
SUNRISE When the day begins
SUNSET When the sun goes down
MOON Shines at night and has phases
STAR Twinkles in the night sky
COMET Icy visitor with a glowing tail
PLANET Earth is one of these
ROCKET Blasts off into space
ASTRONAUT Travels to space
GALAXY A huge family of stars
TELESCOPE Makes faraway things look close
FLOWER Blooms in spring
ROSE Red flower with thorns
TULIP Cup-shaped spring flower
DAISY White petals around a yellow middle
SUNFLOWER Tall flower that follows the sun
ACORN Small seed that becomes an oak
LEAF Green part of a tree that falls in autumn
TREE Tall plant with a trunk
SEED Plant it and it grows
MUSHROOM Grows in the woods and looks like an umbrella
CACTUS Prickly plant of the desert
PEBBLE Small smooth stone
SHELL Found on the beach, once a home
FEATHER Birds are covered in them
NEST Birds build it for their eggs
EGG Hatches into a chick
SPRING The season of new flowers
SUMMER The warmest season
AUTUMN Leaves fall in this season
WINTER The coldest season
MONDAY First day of the school week
WEEKEND Saturday and Sunday
BIRTHDAY A day for cake and candles
HOLIDAY A day off to have fun
PARTY A celebration with friends
BALLOON Fill it with air and it floats
PRESENT A gift wrapped with a bow
CAKE Sweet treat for a celebration
GAME Something you play to win
TOY Something you play with
DOLL Toy that looks like a little person
KITE Flies high on a string
YOYO Goes up and down on a string
MARBLE Small glass ball for games
BLOCKS Stack them to build a tower
TEDDY A cuddly bear
ROBOT Machine that can move and help
SWING Go back and forth at the playground
SLIDE Whee, all the way down
SANDBOX Dig and build in it at the park
BICYCLE Two wheels and pedals
SCOOTER Push along with one foot
SKATEBOARD Board with four little wheels
TRAIN Runs on tracks and says choo choo
BUS Takes many people around the town
TRUCK Big vehicle for heavy loads
TRACTOR Farm vehicle with big wheels
TAXI Car you pay to ride in
AIRPLANE Flies people across the sky
HELICOPTER Flies with spinning blades on top
BOAT Floats on water
SUBMARINE Travels under the sea
SAILBOAT Pushed by the wind
CANOE Narrow boat you paddle
BRIDGE Crosses over a river
ROAD Cars drive on it
TUNNEL Goes under a hill
HARBOUR Where ships are safe
LIGHTHOUSE Its light guides ships at night
FARM Where animals and crops are raised
BARN Farm building for hay and animals
CITY A big town with tall buildings
VILLAGE A small town in the country
MARKET Where you buy fresh food
BAKERY Shop that sells bread
DOCTOR Helps you when you are sick
NURSE Cares for patients
DENTIST Looks after your teeth
FARMER Grows crops and tends animals
BAKER Makes bread and cakes
CHEF Cooks in a restaurant
PILOT Flies a plane
SAILOR Works on a ship
FIREFIGHTER Puts out fires
POSTMAN Brings the letters
ARTIST Paints pictures
SINGER Performs songs
DANCER Moves to the music
MUSIC Sounds that make a song
GUITAR Instrument with six strings
PIANO Black and white keys
DRUM Bang it to keep the beat
VIOLIN Played with a bow under the chin
FLUTE Blow across it to play
TRUMPET Brass instrument that goes toot
HARP Large instrument with many strings
SONG Music with words
CONCERT A live music show
SOCCER Kick the ball into the goal
TENNIS Hit the ball over the net with a racket
BASEBALL Hit the ball and run the bases
HOCKEY Played with sticks on ice
GOLF Try to get the ball in the hole
SWIMMING Moving through water with strokes
RUNNING Faster than walking
JUMPING Leaving the ground on purpose
SKATING Gliding on ice
SKIING Sliding down snowy slopes
SURFING Riding the waves on a board
CAMPING Sleeping in a tent outdoors
TENT Portable home for camping
CAMPFIRE Warmth and light outdoors at night
LANTERN A light you carry
FLASHLIGHT Battery light for the dark
HAT Worn on your head
SCARF Keeps your neck warm
GLOVES Warm your hands
MITTENS Gloves without fingers
BOOTS Keep your feet dry in the rain
SOCKS Go on your feet before shoes
SHOES You walk in them
JACKET A short coat
SWEATER Woolly top for chilly days
PYJAMAS Clothes for bedtime
UMBRELLA Keeps you dry in the rain
RAINCOAT Waterproof coat
SUNGLASSES Protect your eyes from bright light
POCKET Holds things in your trousers
BUTTON Fastens your shirt
ZIPPER Closes your jacket
NECKLACE Jewellery around your neck
RING Jewellery for your finger
WATCH Tells the time on your wrist
SMILE Happy face
LAUGH The sound of something funny
HAPPY Feeling good and cheerful
BRAVE Not afraid
KIND Nice to others
GENTLE Soft and careful
CURIOUS Wants to know everything
SLEEPY Ready for bed
HUNGRY Wanting something to eat
THIRSTY Wanting something to drink
FRIEND Someone you like to play with
FAMILY The people you live with
GRANDMA Your mother's mother, or your father's
BROTHER A boy in your family
SISTER A girl in your family
BABY A newborn child
NEIGHBOUR Lives next door
HELLO A greeting
GOODBYE Said when leaving
THANKS Said when someone helps you
PLEASE The magic word
QUIET Not making a sound
LOUD Makes a big noise
FAST Very quick
SLOW Not quick at all
TALL Very high
TINY Very small
GIANT Very big
WARM Not hot and not cold
COLD The feeling of ice
BRIGHT Full of light
DARK No light at all
PURPLE Colour of grapes
YELLOW Colour of the sun
GREEN Colour of grass
BLUE Colour of the sky
SILVER Shiny grey metal
GOLDEN Shiny like treasure
CIRCLE Round shape
SQUARE Shape with four equal sides
TRIANGLE Shape with three sides
HEART Shape of love
DIAMOND Shape on playing cards, or a jewel
SPIRAL Curls round and round
SHADOW Follows you on sunny days
ECHO Your voice coming back from the cave
WHISTLE Blow it to make a shrill sound
BELL Rings ding dong
DREAM Happens while you sleep
WISH Made on a star or birthday candles
MAGIC Tricks that seem impossible
SECRET Something not to tell
SURPRISE Something you did not expect
ADVENTURE An exciting journey
JOURNEY A long trip
EXPLORER Discovers new places
DETECTIVE Solves mysteries
MYSTERY A puzzle to be solved
INVENTOR Creates new things
ROBIN Small bird with a red breast
EAGLE Powerful bird with sharp eyes
SPARROW Small brown bird of towns
PIGEON Bird of city squares
CROW Black bird that caws
WORM Wriggles in the soil
BEETLE Insect with hard wing covers
CRICKET Chirps on summer nights
FIREFLY Insect that glows at night
JELLYFISH Floats in the sea and can sting
STARFISH Sea creature with five arms
SEAHORSE Fish that swims upright
CRAB Walks sideways on the beach
SHARK Fish with many sharp teeth
TOOTHBRUSH Cleans your teeth
SOAP Makes bubbles when you wash
TOWEL Dries you after a bath
BATHTUB Fill it for a bath
BUBBLES Round and floating, they pop
PAINT Colourful liquid for pictures
BRUSH Used to paint
GLUE Makes things stick
PAPER You write on it
ENVELOPE Holds a letter
STAMP Stick it on a letter
PARCEL A package in the post
PHOTO A picture from a camera
CAMERA Takes pictures
RADIO Plays music and news
COMPUTER Machine for work and games
KEYBOARD Has keys for typing
TELEPHONE Used to call someone
POSTCARD Send it from your holiday
MEDAL Prize for winning
TROPHY Cup given to a winner
RIBBON Tied in a bow
CHAMPION The winner
TEAM Players working together
WINNER Comes first
FINISH The end of the race
START The beginning
)";

}  // namespace mediagen
